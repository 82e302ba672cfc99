// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FakeToolkit.h"

#include "app/FormState.h"
#include "dispatch/Events.h"

#include <string>
#include <string_view>
#include <vector>

// A started window on the fake toolkit, with helpers that read like a user's actions.
struct FakeForm {
    static constexpr std::string_view contact = "teacher@example.org";

    explicit FakeForm(const Edition& edition);

    FakeToolkit ui;
    FormState f;

    // Types each character of a UTF-8 text.
    void type(std::string_view keys);
    // Holds a key down: it goes down once, then the keyboard repeats it `repeats` times.
    void hold(char32_t key, int repeats);
    // A user's click on a check box, option button or push button: flips or selects it,
    // unless the control is greyed.
    void click(Control c);
    // Queues events for the waits: each character becomes one keystroke, delivered by
    // one pump.
    void queueKeys(std::string_view keys);
    // Queues `count` space presses.
    void queueSpaces(int count) { queueKeys(std::string(static_cast<std::size_t>(count), ' ')); }
    // Queues a key held down, as hold() does it, one keystroke a pump.
    void queueHeld(char32_t key, int repeats);
    // Queues something to happen on one pump.
    void queue(std::function<void()> event) { ui.script.push_back(std::move(event)); }

    // What the window shows.
    const std::vector<std::string>& lines(Control list) const { return ui.at(list).items; }
    const std::string& text(Control label) const { return ui.at(label).text; }

    // Which pole each disk stands on, disk 1 first ("111" = three disks on pole 1);
    // '?' where a disk is on no pole or more than one.
    std::string where() const;
    // The picture a freshly drawn board with the same disks would show.
    std::vector<Colour> expectedPicture() const;
};

std::vector<char32_t> codePoints(std::string_view utf8);

// Which pole each disk of `f` stands on, as FakeForm::where() tells it.
std::string boardWhere(const FormState& f);

// Draws on `target`'s surface the board that `source` holds, from scratch.
void drawFreshBoard(FormState& target, const FormState& source);
