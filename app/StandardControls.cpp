// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StandardControls.h"

#include "app/Edition.h"

namespace {
ControlKind kindOf(Control c)
{
    return designOf(c).kind;
}

bool hasValue(Control c)
{
    return kindOf(c) == ControlKind::Option || kindOf(c) == ControlKind::CheckBox;
}
} // namespace

StandardControls::StandardControls(const Edition& edition, ControlView& view) : view_(view)
{
    for (const ControlDesign& d : controlTable) {
        State& s = at(d.id);
        s.text = d.text;
        s.visible = visibleAtDesign(d.id, edition);
    }
    at(Control::Check2).checked = edition.infoToggleChecked;
}

void StandardControls::showAll() const
{
    for (const ControlDesign& d : controlTable) {
        const State& s = at(d.id);
        if (d.kind != ControlKind::List)
            view_.showText(d.id, s.text);
        view_.showVisible(d.id, s.visible);
        view_.showEnabled(d.id, s.enabled);
        if (hasValue(d.id))
            view_.showChecked(d.id, s.checked);
    }
}

void StandardControls::setText(Control c, std::string_view text)
{
    at(c).text = text;
    view_.showText(c, text);
}

void StandardControls::setWidth(Control c, int points)
{
    view_.showWidth(c, points);
}

void StandardControls::setVisible(Control c, bool visible)
{
    at(c).visible = visible;
    view_.showVisible(c, visible);
}

// A toolkit drops the focus of a control it greys, to the next control or to nothing: the
// focus goes where a pupil can follow the demonstration first, and comes back once the
// control is usable again, so that a screen reader's user is back where they were.
void StandardControls::setEnabled(Control c, bool enabled)
{
    if (!enabled && !greyedWithFocus_ && view_.hasFocus(c)) {
        greyedWithFocus_ = c;
        if (whereFocusWaits(isVisible(Control::List1)) == FocusWait::MoveLog)
            view_.focus(Control::List1);
        else
            view_.focusBoard();
    }
    at(c).enabled = enabled;
    view_.showEnabled(c, enabled);
    if (enabled && greyedWithFocus_ == c) {
        greyedWithFocus_.reset();
        view_.focus(c); // a screen reader is told where the focus is
    }
}

void StandardControls::setChecked(Control c, bool checked)
{
    if (!hasValue(c) || at(c).checked == checked)
        return;
    const bool option = kindOf(c) == ControlKind::Option;
    if (option && !checked)
        return;
    if (option) {
        for (const ControlDesign& d : controlTable) {
            if (d.kind == ControlKind::Option && d.id != c && at(d.id).checked) {
                at(d.id).checked = false;
                view_.showChecked(d.id, false);
                raise(d.id);
            }
        }
    }
    at(c).checked = checked;
    view_.showChecked(c, checked);
    raise(c);
}

void StandardControls::addItem(Control list, std::string_view text)
{
    at(list).lines.emplace_back(text);
    view_.showLineAdded(list, text);
}

void StandardControls::clearItems(Control list)
{
    at(list).lines.clear();
    at(list).lines.shrink_to_fit();
    view_.showLinesCleared(list);
}

void StandardControls::raise(Control c)
{
    if (onClick)
        onClick(c);
}

// What the toolkit changed on its own widgets of a greyed control, an option button's
// group included, shown back as this holds it.
void StandardControls::showValuesAgain()
{
    for (const ControlDesign& d : controlTable)
        if (hasValue(d.id))
            view_.showChecked(d.id, at(d.id).checked);
}

void StandardControls::pressed(Control c)
{
    at(c).checkedAtPress = at(c).enabled && at(c).checked;
}

// An option button cleared by the toolkit is cleared here when another is selected,
// which the toolkit reports too.
void StandardControls::changed(Control c, bool checked)
{
    if (!hasValue(c) || at(c).checked == checked)
        return;
    if (!at(c).enabled)
        return showValuesAgain();
    setChecked(c, checked);
}

void StandardControls::clicked(Control c)
{
    if (!at(c).enabled)
        return;
    const bool ownClick = kindOf(c) == ControlKind::Button ||
                          (kindOf(c) == ControlKind::Option && at(c).checkedAtPress && at(c).checked);
    at(c).checkedAtPress = false;
    if (ownClick)
        raise(c);
}

void StandardControls::arrowed(Control from, int step)
{
    const std::optional<Control> to = diskCountByArrow(from, step);
    if (!to || !isEnabled(*to) || !isVisible(*to))
        return;
    pressed(*to);
    changed(*to, true);
    clicked(*to);
    view_.focus(*to);
}
