// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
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

// 0x00BBGGRR, blue in the high byte.
using Colour = std::uint32_t;
inline constexpr Colour black = 0x000000;
inline constexpr Colour blue = 0xFF0000;

// A keystroke: the key going down, or the keyboard repeating a key held down.
enum class Keystroke { Press, Repeat };

// A point on the drawing surface, in points from the top-left corner of the client area.
struct PointF {
    float x;
    float y;
};

// Everything the behaviour needs from the windowing toolkit. The Qt window implements
// it for real; the tests implement it with a fake that records and scripts.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // The window. Outer sizes are in twips, frame included.
    virtual void setWindowCaption(std::string_view text) = 0;
    virtual void setOuterWidth(int twips) = 0;
    virtual void setOuterHeight(int twips) = 0;
    virtual int outerWidth() const = 0;
    virtual int outerHeight() const = 0;
    virtual void showWindow() = 0;

    // The retained drawing surface, in points.
    virtual Colour backColor() const = 0;
    virtual Colour foreColor() const = 0;
    virtual void line(PointF from, PointF to, Colour colour) = 0;
    virtual void outline(PointF corner1, PointF corner2, Colour colour) = 0;
    virtual void filledBox(PointF corner1, PointF corner2, Colour colour) = 0;

    // What a screen reader says of the board, after every move and reset.
    virtual void describeBoard(std::string_view text) = 0;
    // Has a screen reader say `words` at once, after what it is saying, without moving
    // the focus; nothing is shown. The words are texts the window shows.
    virtual void announce(std::string_view words) = 0;

    // Controls. Changing a check box's or option button's value raises its Click at
    // once, as a user's click would; setting the value it already has raises nothing.
    virtual void setText(Control control, std::string_view text) = 0;
    virtual void setWidth(Control control, int points) = 0;
    virtual void setVisible(Control control, bool visible) = 0;
    virtual bool isEnabled(Control control) const = 0;
    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual bool isChecked(Control control) const = 0;
    virtual void setChecked(Control control, bool checked) = 0;

    // List boxes: items are kept in the order added, also while hidden.
    virtual void addItem(Control list, std::string_view text) = 0;
    virtual int itemCount(Control list) const = 0;
    virtual void clearItems(Control list) = 0;

    // A modal box with an information icon and one OK button.
    virtual void showAbout(std::string_view title, std::string_view text) = 0;

    // Dispatches pending window events, blocking until at least one has arrived.
    virtual void pumpEvents() = 0;
    // Ends the process at once, from wherever it is called.
    [[noreturn]] virtual void terminate() = 0;
};
