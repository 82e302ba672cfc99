// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/Page.h"

#include "app/DesignBottom.h"
#include "app/Edition.h"
#include "app/Palette.h"
#include "app/Units.h"
#include "board/Drawing.h"
#include "controls/SideControls.h"
#include "dispatch/Events.h"
#include "moves/Keyboard.h"
#include "recursion/CallLog.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

// The DOM side, in page.js; each takes a control by its number in Control.
// clang-format off
EM_JS(void, js_createControl, (int id, const char* name, int kind, const char* text, int left, int top, int width,
                               int height, const char* face, int fontPixels, int bold, const char* colour,
                               int visible, const char* heading), {
    Dom.createControl(id, UTF8ToString(name), kind, UTF8ToString(text), left, top, width, height, UTF8ToString(face),
                      fontPixels, bold, UTF8ToString(colour), visible, UTF8ToString(heading));
});
// The disk-count buttons' group, named as on the desktop; the buttons made next go in it.
EM_JS(void, js_startGroup, (const char* name), { Dom.startGroup(UTF8ToString(name)); });
EM_JS(void, js_start, (const char* style, const char* description, int width, int boardHeight), {
    Dom.start(UTF8ToString(style), UTF8ToString(description), width, boardHeight);
});
EM_JS(void, js_setTitle, (const char* text, int length), { Dom.setTitle(UTF8ToString(text, length)); });
EM_JS(void, js_setFormSize, (int width, int height), { Dom.setFormSize(width, height); });
EM_JS(void, js_show, (int focus), { Dom.show(focus); });
EM_JS(double, js_pixelRatio, (), { return Dom.pixelRatio(); });
EM_JS(void, js_fill, (int x, int y, int width, int height, const char* colour), {
    Dom.fill(x, y, width, height, UTF8ToString(colour));
});
EM_JS(void, js_describeBoard, (const char* text, int length), {
    Dom.board.setAttribute("aria-label", UTF8ToString(text, length));
});
EM_JS(void, js_announce, (const char* words, int length), { Dom.announce(UTF8ToString(words, length)); });
EM_JS(void, js_setText, (int id, const char* text, int length), { Dom.setText(id, UTF8ToString(text, length)); });
EM_JS(void, js_setWidth, (int id, int pixels), { Dom.box(id).style.width = pixels + "px"; });
EM_JS(void, js_setVisible, (int id, int visible), { Dom.setVisible(id, visible); });
EM_JS(void, js_setEnabled, (int id, int enabled), {
    Dom.controls[id].disabled = !enabled;
    Dom.box(id).classList.toggle("greyed", !enabled);
});
EM_JS(void, js_setChecked, (int id, int checked), { Dom.controls[id].checked = !!checked; });
EM_JS(int, js_domChecked, (int id), { return Dom.controls[id].checked ? 1 : 0; });
EM_JS(int, js_focused, (), { return Dom.focusedControl(); });
EM_JS(void, js_focus, (int id), { (id < 0 ? Dom.board : Dom.controls[id]).focus({ preventScroll: true }); });
EM_JS(void, js_addItem, (int id, const char* text, int length), { Dom.addItem(id, UTF8ToString(text, length)); });
EM_JS(void, js_clearItems, (int id), { Dom.clearItems(id); });
EM_JS(void, js_selectRow, (int id, int row), { Dom.selectRow(id, row); });
EM_JS(void, js_alert, (const char* text), { window.alert(UTF8ToString(text)); });
EM_JS(int, js_takeEvent, (), { return Dom.takeEvent(); });
EM_JS(double, js_eventValue, (int i), { return Dom.current[i]; });
EM_ASYNC_JS(void, js_waitForEvent, (), { await Dom.nextEvent(); });
EM_ASYNC_JS(void, js_end, (), { Dom.end(); await new Promise(() => {}); });
// clang-format on

namespace {
// What the page's queue holds: a kind, then its values.
enum EventKind {
    NoEvent = 0,
    KeyEvent = 1,      // code point, 1 for a repeat
    ActivateEvent = 2, // control, 1 for a click (0 for a changed value alone)
    PointerEvent = 3,  // x and y in CSS pixels from the form's corner
    SelectEvent = 4,   // list, row
    RedrawEvent = 5,   // the device pixel ratio or the canvas changed
    ArrowEvent = 6,    // disk-count button, -1 or 1
};

std::string cssRgb(Rgb rgb)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

// Colour is 0x00BBGGRR.
std::string cssColour(Colour c)
{
    return cssRgb(static_cast<Rgb>((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)));
}

std::string normal(ColourRole role)
{
    return cssRgb(designColour(role).normal);
}

std::string disabled(ColourRole role)
{
    return cssRgb(designColour(role).disabled);
}

// The design's colours on the page's elements, whatever the browser's scheme.
std::string designStyle()
{
    using R = ColourRole;
    return "#form{background:" + normal(R::Window) + ";color:" + normal(R::WindowText) +
           "}#form .check.greyed{color:" + disabled(R::WindowText) +
           "}#form .log{background:" + normal(R::Base) + ";border-color:" + normal(R::Mid) +
           "}#form [role=listbox]{color:" + normal(R::Text) + "}#form .bar{background:" + normal(R::Base) +
           "}#form .thumb{background:" + normal(R::Mid) +
           "}#form [role=option][aria-selected=true]{background:" + normal(R::Highlight) +
           ";color:" + normal(R::HighlightedText) + "}";
}

std::string cString(std::string_view text)
{
    return std::string(text);
}
} // namespace

Page::Page(const Edition& edition, std::string_view contactEmail)
    : state_(edition, *this, *this, *this, contactEmail)
{
    const int width = twipsToPixels(windowWidth);
    js_start(designStyle().c_str(), cString(boardDescription).c_str(), width,
             static_cast<int>(pointsToPixels(boardBottom)));
    createControls();
}

void Page::createControls()
{
    const Edition& e = state_.edition;
    // In the order of the tab key first, which a screen reader reads in too.
    std::vector<Control> order(tabOrder.begin(), tabOrder.end());
    for (const ControlDesign& d : controlTable)
        if (std::find(order.begin(), order.end(), d.id) == order.end())
            order.push_back(d.id);
    bool grouped = false;
    for (const Control c : order) {
        const ControlDesign& d = designOf(c);
        const Place& p = d.placeIn(e.layout);
        const FontSpec& font = d.fontIn(e.layout).family.empty() ? windowFont : d.fontIn(e.layout);
        const bool list = d.kind == ControlKind::List;
        if (d.kind == ControlKind::Option && !grouped) {
            js_startGroup(cString(diskCountGroupName).c_str());
            grouped = true;
        }
        js_createControl(static_cast<int>(c), cString(d.name()).c_str(), static_cast<int>(d.kind),
                         state_.controls.text(c).c_str(), twipsToPixels(p.left), twipsToPixels(p.top),
                         twipsToPixels(p.width), twipsToPixels(p.height), cString(font.family).c_str(),
                         pointsToPixels(font.points), font.bold,
                         d.textColour == platformColour ? "" : cssColour(d.textColour).c_str(),
                         state_.controls.isVisible(c),
                         list ? cString(controlName(headingOf(c))).c_str() : "");
    }
    // Made with their captions and visibility as the controls start, and the boxes ticked
    // at the start ticked: nothing else is shown again before the page opens. Every control
    // shown once more at load left Orca in Firefox reading Mornix's page as a document,
    // taking the pupil's first keys for its own.
    for (const ControlDesign& d : controlTable)
        if (state_.controls.isChecked(d.id))
            js_setChecked(static_cast<int>(d.id), true);
}

void Page::run()
{
    state_.controls.onClick = [this](Control c) { clickHandler(state_, c); };
    formLoad(state_);
    for (;;)
        pumpEvents();
}

// ---- the window ----

void Page::showCaption(std::string_view text)
{
    js_setTitle(text.data(), static_cast<int>(text.size()));
}

// The page draws no frame: the form is the design's client area, down to what the
// outer height shows of it, as under a frame that cannot be known on the desktop.
void Page::showOuterSize(int widthTwips, int heightTwips)
{
    const int outer = twipsToPixels(heightTwips);
    const int bottom = designBottom(state_.edition.layout, outer,
                                    [this](Control c) { return state_.controls.isVisible(c); });
    js_setFormSize(twipsToPixels(widthTwips), bottom > 0 ? bottom : outer);
}

void Page::showWindow()
{
    js_show(static_cast<int>(tabOrder.front()));
}

// ---- the retained surface ----

void Page::line(PointF from, PointF to, Colour colour)
{
    fill({from, to, colour});
}

void Page::outline(PointF corner1, PointF corner2, Colour colour)
{
    const float left = std::min(corner1.x, corner2.x), right = std::max(corner1.x, corner2.x);
    const float top = std::min(corner1.y, corner2.y), bottom = std::max(corner1.y, corner2.y);
    fill({{left, top}, {right, top}, colour});
    fill({{left, bottom}, {right, bottom}, colour});
    fill({{left, top}, {left, bottom}, colour});
    fill({{right, top}, {right, bottom}, colour});
}

void Page::filledBox(PointF corner1, PointF corner2, Colour colour)
{
    fill({corner1, corner2, colour});
}

// A fill that covers the whole board leaves nothing of what came before to draw again.
void Page::fill(const Fill& f)
{
    const bool whole = std::min(f.corner1.x, f.corner2.x) <= 0 && std::min(f.corner1.y, f.corner2.y) <= 0 &&
                       std::max(f.corner1.x, f.corner2.x) >= baseLineEnd &&
                       std::max(f.corner1.y, f.corner2.y) >= boardBottom;
    if (whole)
        picture_.clear();
    picture_.push_back(f);
    fillDevice(f);
}

void Page::fillDevice(const Fill& f) const
{
    const DeviceBox box = deviceBox(f.corner1.x, f.corner1.y, f.corner2.x, f.corner2.y, js_pixelRatio());
    js_fill(box.left, box.top, box.width(), box.height(), cssColour(f.colour).c_str());
}

// ---- controls ----

void Page::describeBoard(std::string_view text)
{
    js_describeBoard(text.data(), static_cast<int>(text.size()));
}

void Page::announce(std::string_view words)
{
    js_announce(words.data(), static_cast<int>(words.size()));
}

void Page::showText(Control c, std::string_view text)
{
    js_setText(static_cast<int>(c), text.data(), static_cast<int>(text.size()));
}

void Page::showWidth(Control c, int points)
{
    js_setWidth(static_cast<int>(c), pointsToPixels(points));
}

void Page::showVisible(Control c, bool visible)
{
    js_setVisible(static_cast<int>(c), visible);
}

void Page::showEnabled(Control c, bool enabled)
{
    js_setEnabled(static_cast<int>(c), enabled);
}

void Page::showChecked(Control c, bool checked)
{
    js_setChecked(static_cast<int>(c), checked);
}

void Page::showLineAdded(Control list, std::string_view text)
{
    js_addItem(static_cast<int>(list), text.data(), static_cast<int>(text.size()));
}

void Page::showLinesCleared(Control list)
{
    js_clearItems(static_cast<int>(list));
}

bool Page::hasFocus(Control c) const
{
    return js_focused() == static_cast<int>(c);
}

void Page::focus(Control c)
{
    js_focus(static_cast<int>(c));
}

void Page::focusBoard()
{
    js_focus(-1);
}

void Page::showAbout(std::string_view title, std::string_view text)
{
    js_alert((std::string(title) + "\n\n" + std::string(text)).c_str());
}

// ---- events ----

void Page::pumpEvents()
{
    if (js_takeEvent() == NoEvent) {
        js_waitForEvent();
        js_takeEvent();
    }
    do
        dispatchPending();
    while (js_takeEvent() != NoEvent);
}

void Page::terminate()
{
    js_end();
    std::abort(); // never reached: the page has stopped
}

// The event taken last.
void Page::dispatchPending()
{
    // The script's numbers are taken as whole numbers only where they are: a control by
    // its number only where it names one of the kind the event is for.
    const auto value = [](int i) { return js_eventValue(i); };
    const auto whole = [&](int i) {
        const double v = value(i);
        return v >= -2147483648.0 && v <= 2147483647.0 ? static_cast<int>(v) : -1;
    };
    switch (whole(0)) {
    case KeyEvent:
        return keyPress(state_, static_cast<char32_t>(whole(1)),
                        whole(2) ? Keystroke::Repeat : Keystroke::Press);
    case ActivateEvent:
        if (const auto c =
                controlOfNumber(value(1), {ControlKind::Option, ControlKind::CheckBox, ControlKind::Button}))
            activated(*c, whole(2) != 0);
        return;
    case PointerEvent:
        return boardClick(state_, {static_cast<float>(value(1) / pixelsPerPoint),
                                   static_cast<float>(value(2) / pixelsPerPoint)});
    case SelectEvent:
        if (const auto list = controlOfNumber(value(1), {ControlKind::List}))
            listSelected(*list, whole(2));
        return;
    case ArrowEvent:
        if (const auto option = controlOfNumber(value(1), {ControlKind::Option}))
            state_.controls.arrowed(*option, whole(2));
        return;
    case RedrawEvent:
        for (const Fill& f : picture_)
            fillDevice(f);
        return;
    default:
        return;
    }
}

// The browser has already changed the value the user clicked: a click is reported as its
// press, that change and the click; a changed value alone (0) as the change.
void Page::activated(Control c, bool clicked)
{
    StandardControls& controls = state_.controls;
    if (clicked)
        controls.pressed(c);
    controls.changed(c, js_domChecked(static_cast<int>(c)) != 0);
    if (clicked)
        controls.clicked(c);
}

// Selecting an execution line selects the call line it finishes.
void Page::listSelected(Control list, int row)
{
    const StandardControls& controls = state_.controls;
    if (list != Control::List3 || row < 0 || row >= controls.itemCount(list))
        return;
    const int call = callRowSelectedBy(controls.lines(list)[static_cast<std::size_t>(row)]);
    if (call >= 0 && call < controls.itemCount(Control::List2))
        js_selectRow(static_cast<int>(Control::List2), call);
}
