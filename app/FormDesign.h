// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Edition.h"
#include "app/Toolkit.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

// The window's controls, by their designer names.
enum class Control {
    Option2,  // disk-count button "2"
    Option3,  // disk-count button "3"
    Option4,  // disk-count button "4", selected at start-up
    Option5,  // disk-count button "5"
    Check1,   // "自动演示": ticking it runs the demonstration
    Label1,   // first instruction line (blue)
    Label5,   // second instruction line; "敲空格键。" during a demonstration
    Label7,   // the red solved banner "移动成功！"
    Label11,  // status line: "操作状态：" word
    Label12,  // status line: "从" word
    startin,  // status line: the start pole typed
    Label6,   // status line: "移到" word
    goalin,   // status line: the goal pole typed
    result,   // status line: "成功" or "失败" after a pair
    Label2,   // "1" under pole 1
    Label3,   // "2" under pole 2
    Label4,   // "3" under pole 3
    Label9,   // heading "调用顺序" of the call log
    List2,    // the call log: one line per solver call made
    Label10,  // heading "执行顺序" of the execution log
    List3,    // the execution log: one line per solver call finished
    Label8,   // heading "移动步骤" of the move-step log
    List1,    // the move-step log: one line per move made
    Check2,   // "更多信息": shows or hides the three logs
    Command1, // "关于": the about box; never visible
};
inline constexpr int controlCount = static_cast<int>(Control::Command1) + 1;

// The disk-count button for 2 to 5 disks.
constexpr Control diskCountButton(int disks)
{
    return static_cast<Control>(static_cast<int>(Control::Option2) + disks - 2);
}

// The disk-count button that an arrow key on `from` chooses: step -1 for Left and Up,
// +1 for Right and Down. Past either end none: an arrow never starts over with another
// count.
constexpr std::optional<Control> diskCountByArrow(Control from, int step)
{
    const int disks = static_cast<int>(from) - static_cast<int>(Control::Option2) + 2 + step;
    if (disks < 2 || disks > 5)
        return std::nullopt;
    return diskCountButton(disks);
}

// The controls' designer names, in the order of Control: the window's objects, the page's
// elements and the tools that find them from outside go by them.
// clang-format off
inline constexpr std::array<std::string_view, controlCount> controlNames{
    "Option2", "Option3", "Option4", "Option5",
    "Check1",
    "Label1", "Label5", "Label7",
    "Label11", "Label12", "startin", "Label6", "goalin", "result",
    "Label2", "Label3", "Label4",
    "Label9", "List2", "Label10", "List3", "Label8", "List1",
    "Check2", "Command1",
};
// clang-format on

constexpr std::string_view controlName(Control c)
{
    return controlNames[static_cast<std::size_t>(c)];
}

constexpr bool everyControlNamed()
{
    for (const std::string_view name : controlNames)
        if (name.empty())
            return false;
    return true;
}
static_assert(everyControlNamed());

enum class ControlKind { Label, List, CheckBox, Option, Button };

// Left, top, width and height in twips from the client area's top-left corner.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

// An empty family means the window's own font.
struct FontSpec {
    std::string_view family;
    double points = 0;
    bool bold = false;
};

inline constexpr Colour platformColour = 0xFFFFFFFF;

struct ControlDesign {
    Control id;
    ControlKind kind;
    std::string_view text;
    std::array<Place, 2> place; // Tarvel, Mornix
    std::array<FontSpec, 2> font;
    Colour textColour = platformColour;

    constexpr std::string_view name() const { return controlName(id); }
    constexpr const Place& placeIn(Layout l) const { return place[l == Layout::Mornix]; }
    constexpr const FontSpec& fontIn(Layout l) const { return font[l == Layout::Mornix]; }
};

inline constexpr FontSpec windowFont{"幼圆", 9};
// The window's outer width, in twips.
inline constexpr int windowWidth = 11800;

namespace design {
constexpr FontSpec inherited{};
constexpr FontSpec song9{"宋体", 9};
constexpr FontSpec song14{"宋体", 14.25};
constexpr FontSpec youyuan14{"幼圆", 14.25};
constexpr FontSpec song26{"宋体", 26.25};
constexpr FontSpec song15bold{"宋体", 15, true};
constexpr Colour darkBlue = 0xC00000;
constexpr Colour red = 0x0000FF;

constexpr ControlDesign same(Control id, ControlKind kind, std::string_view text, Place place, FontSpec font,
                             Colour colour = platformColour)
{
    return {id, kind, text, {place, place}, {font, font}, colour};
}

constexpr ControlDesign both(Control id, ControlKind kind, std::string_view text, Place tarvel, Place mornix,
                             FontSpec font)
{
    return {id, kind, text, {tarvel, mornix}, {font, font}};
}

constexpr ControlDesign option(Control id, std::string_view text, int left)
{
    const Place p{left, 240, 495, 255};
    return {id, ControlKind::Option, text, {p, p}, {song14, song9}};
}

using K = ControlKind;
using C = Control;

// Rows in the order of Control, so that a row is found by its control.
// clang-format off
inline constexpr std::array<ControlDesign, controlCount> controlTable{{
    option(C::Option2, "2", 240),
    option(C::Option3, "3", 720),
    option(C::Option4, "4", 1200),
    option(C::Option5, "5", 1680),
    {C::Check1, K::CheckBox, "自动演示", {{{240, 720, 1935, 255}, {240, 720, 1335, 255}}}, {song14, song9}},
    {C::Label1, K::Label, "", {{{3240, 360, 5415, 375}, {3240, 360, 5775, 375}}}, {youyuan14, youyuan14}, darkBlue},
    {C::Label5, K::Label, "", {{{3240, 960, 6975, 375}, {3240, 960, 6975, 735}}}, {youyuan14, youyuan14}, darkBlue},
    same(C::Label7, K::Label, "", {8880, 240, 3615, 615}, song26, red),
    same(C::Label11, K::Label, "操作状态：", {240, 1200, 975, 255}, song9),
    same(C::Label12, K::Label, "从", {1150, 1200, 255, 255}, inherited),
    same(C::startin, K::Label, "", {1440, 1200, 255, 255}, song9),
    same(C::Label6, K::Label, "移到", {1560, 1200, 375, 255}, song9),
    same(C::goalin, K::Label, "", {2040, 1200, 255, 255}, song9),
    same(C::result, K::Label, "", {2280, 1200, 495, 255}, song9),
    same(C::Label2, K::Label, "1", {2160, 4080, 135, 255}, song15bold),
    both(C::Label3, K::Label, "2", {6000, 4080, 135, 255}, {5880, 4080, 135, 255}, song15bold),
    same(C::Label4, K::Label, "3", {9720, 4080, 135, 255}, song15bold),
    same(C::Label9, K::Label, "调用顺序", {120, 4800, 1095, 255}, song9),
    both(C::List2, K::List, "", {120, 5040, 2775, 3120}, {120, 5040, 2535, 3120}, song9),
    both(C::Label10, K::Label, "执行顺序", {3120, 4800, 735, 255}, {2760, 4800, 735, 255}, song9),
    both(C::List3, K::List, "", {3120, 5040, 4095, 3120}, {2760, 5040, 3735, 3120}, song9),
    both(C::Label8, K::Label, "移动步骤", {7320, 4800, 1095, 255}, {6720, 4680, 1095, 255}, song9),
    both(C::List1, K::List, "", {7320, 5040, 5295, 3120}, {6720, 5040, 4935, 3120}, song9),
    both(C::Check2, K::CheckBox, "更多信息", {8880, 5640, 1215, 255}, {120, 4320, 1215, 255}, inherited),
    both(C::Command1, K::Button, "关于", {11400, 4200, 1095, 375}, {8520, 4560, 1095, 375}, inherited),
}};
// clang-format on
} // namespace design

using design::controlTable;

constexpr const ControlDesign& designOf(Control c)
{
    return controlTable[static_cast<std::size_t>(c)];
}

// The control that a number from outside the program names (the page's script tells
// which control an event is for by its number), where it names one of the kinds given;
// none for any other number, a fraction, infinity or NaN.
constexpr std::optional<Control> controlOfNumber(double number, std::initializer_list<ControlKind> kinds)
{
    if (!(number >= 0 && number < controlCount) || static_cast<int>(number) != number)
        return std::nullopt;
    const auto c = static_cast<Control>(static_cast<int>(number));
    for (const ControlKind k : kinds)
        if (designOf(c).kind == k)
            return c;
    return std::nullopt;
}

constexpr bool tableInControlOrder()
{
    for (int i = 0; i < controlCount; ++i) {
        if (static_cast<int>(controlTable[i].id) != i)
            return false;
    }
    return true;
}
static_assert(tableInControlOrder());

// What a screen reader calls the group of the disk-count buttons.
inline constexpr std::string_view diskCountGroupName = "盘片数";

// The three logs: the move steps, the calls made and the calls finished.
inline constexpr std::array logLists{Control::List1, Control::List2, Control::List3};

// The order in which the tab key moves the focus.
inline constexpr std::array tabOrder{Control::Check1,  Control::List1,   Control::Option2, Control::Option3,
                                     Control::Option4, Control::Option5, Control::List2,   Control::List3,
                                     Control::Check2,  Control::Command1};

// Whether a control is shown when the window is created; start-up then sets the
// lists' visibility.
constexpr bool visibleAtDesign(Control c, const Edition& e)
{
    switch (c) {
    case Control::Label6:
    case Control::Label11:
    case Control::Label12:
        return e.statusWordsShown;
    case Control::Check2:
        return e.infoToggleShown;
    case Control::Command1:
        return false;
    default:
        return true;
    }
}
