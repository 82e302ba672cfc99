// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeForm.h"

#include "app/FormDesign.h"
#include "board/Board.h"
#include "board/Drawing.h"
#include "moves/Keyboard.h"

FakeForm::FakeForm(const Edition& edition) : f(edition, ui, ui, ui, contact)
{
    f.controls.showAll();
    f.controls.onClick = [this](Control c) {
        ui.clicks.push_back(c);
        clickHandler(f, c);
    };
    formLoad(f);
}

std::vector<char32_t> codePoints(std::string_view s)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void FakeForm::type(std::string_view keys)
{
    for (const char32_t cp : codePoints(keys))
        keyPress(f, cp, Keystroke::Press);
}

void FakeForm::hold(char32_t key, int repeats)
{
    keyPress(f, key, Keystroke::Press);
    for (int i = 0; i < repeats; ++i)
        keyPress(f, key, Keystroke::Repeat);
}

void FakeForm::queueHeld(char32_t key, int repeats)
{
    queue([this, key] { keyPress(f, key, Keystroke::Press); });
    for (int i = 0; i < repeats; ++i)
        queue([this, key] { keyPress(f, key, Keystroke::Repeat); });
}

// As a toolkit's widget takes a click: it changes its own value, then reports the press,
// the change and the click.
void FakeForm::click(Control c)
{
    if (!ui.at(c).enabled)
        return; // a greyed control takes no clicks
    f.controls.pressed(c);
    const ControlKind kind = designOf(c).kind;
    bool& shown = ui.at(c).checked;
    if (kind == ControlKind::CheckBox || (kind == ControlKind::Option && !shown)) {
        shown = !shown;
        f.controls.changed(c, shown);
    }
    f.controls.clicked(c);
}

void FakeForm::queueKeys(std::string_view keys)
{
    for (const char32_t cp : codePoints(keys))
        queue([this, cp] { keyPress(f, cp, Keystroke::Press); });
}

std::string FakeForm::where() const
{
    return boardWhere(f);
}

std::string boardWhere(const FormState& f)
{
    std::string out;
    for (int d = 1; d <= f.diskCount; ++d) {
        const int on = (f.pole1[d] == d) + (f.pole2[d] == d) + (f.pole3[d] == d);
        const bool stray = (f.pole1[d] != 0 && f.pole1[d] != d) || (f.pole2[d] != 0 && f.pole2[d] != d) ||
                           (f.pole3[d] != 0 && f.pole3[d] != d);
        if (on != 1 || stray)
            out += '?';
        else
            out += f.pole1[d] == d ? '1' : f.pole2[d] == d ? '2' : '3';
    }
    return out;
}

void drawFreshBoard(FormState& target, const FormState& source)
{
    target.diskCount = source.diskCount;
    target.baseY = source.baseY;
    target.ui.filledBox({0, 0}, {11800, 8600}, backColour);
    drawpole(target);
    for (std::int16_t pole = 1; pole <= 3; ++pole) {
        const Pole& disks = pole == 1 ? source.pole1 : pole == 2 ? source.pole2 : source.pole3;
        // Bottom up: the largest disk sits in the lowest slot.
        auto position = target.diskCount;
        for (std::int16_t d = target.diskCount; d >= 1; --d) {
            if (disks[d] != 0)
                drawdisk(target, pole, position--, d);
        }
    }
}

std::vector<Colour> FakeForm::expectedPicture() const
{
    FakeToolkit fresh;
    FormState board(f.edition, fresh, fresh, fresh, contact);
    drawFreshBoard(board, f);
    return fresh.picture();
}
