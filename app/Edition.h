// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Which column of the control table applies where the two programs differ in
// place, size or font.
enum class Layout { Tarvel, Mornix };

// The outer width of both windows after start-up, in twips.
inline constexpr int startWidth = 11800;

// Everything in which the two programs differ. Each program passes one of the two
// constants below to its window; nothing changes it at run time.
struct Edition {
    std::string_view windowCaption;
    int startHeight; // outer height after start-up, in twips
    std::string_view hintLine1;
    std::string_view hintLine2;
    int hintLine2Width; // points
    bool logsShownAtStart;
    bool tracesRecursion;
    bool waitsAfterSolve;
    std::string_view fromPoleWord;
    std::string_view toPoleWord;
    bool statusWordsShown;
    bool infoToggleShown;
    bool infoToggleChecked;
    Layout layout;
};

inline constexpr Edition tarvelEdition{
    .windowCaption = "Tarvel",
    .startHeight = 5000,
    .hintLine1 = "",
    .hintLine2 = "",
    .hintLine2Width = 450,
    .logsShownAtStart = false,
    .tracesRecursion = false,
    .waitsAfterSolve = false,
    .fromPoleWord = "根柱子",
    .toPoleWord = "根柱子上，记作：",
    .statusWordsShown = false,
    .infoToggleShown = true,
    .infoToggleChecked = false,
    .layout = Layout::Tarvel,
};

inline constexpr Edition mornixEdition{
    .windowCaption = "Mornix",
    .startHeight = 8600,
    .hintLine1 = "输入柱子的编号，可以移动柱子上的盘片。",
    .hintLine2 = "例如，依次敲1键和3键，表示把第1根柱子上的盘片移到第3根柱子上。",
    .hintLine2Width = 360,
    .logsShownAtStart = true,
    .tracesRecursion = true,
    .waitsAfterSolve = true,
    .fromPoleWord = "号柱",
    .toPoleWord = "号柱，记作：",
    .statusWordsShown = true,
    .infoToggleShown = false,
    .infoToggleChecked = true,
    .layout = Layout::Mornix,
};
