// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/StandardControls.h"
#include "app/StandardWindow.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Edition;
class ControlView;
class Toolkit;
class WindowView;

// Occupancy of one pole: element d holds d while disk d stands on it, else 0.
// Element 0 is never used.
using Pole = std::array<std::int16_t, 6>;

inline constexpr int callSlots = 51;

// Everything the window owns for the life of the process.
struct FormState {
    // The toolkit sends the controls' Clicks on to their handlers (dispatch/Events.h).
    FormState(const Edition& edition, Toolkit& ui, WindowView& windowView, ControlView& controlView,
              std::string_view contactEmail)
        : edition(edition), ui(ui), window(edition, windowView), controls(edition, controlView),
          contactEmail(contactEmail)
    {
    }
    FormState(const FormState&) = delete;
    FormState& operator=(const FormState&) = delete;

    const Edition& edition;
    Toolkit& ui;
    StandardWindow window;
    StandardControls controls;
    std::string_view contactEmail;

    std::int16_t diskCount = 0;
    std::int16_t baseY = 0;
    Pole pole1{};
    Pole pole2{};
    Pole pole3{};
    std::int16_t startNum = 0;
    std::int16_t goalNum = 0;
    bool spacePressed = false;
    bool autoMode = false;
    std::array<std::string, callSlots> callKeys{};
    std::array<std::int16_t, callSlots> callUsed{};
    // What the window has shown since a screen reader was last told, in order.
    std::string unsaid;
};
