// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/FormDesign.h"
#include "app/FormState.h"
#include "app/Units.h"

#include <cstdint>

// The board's extent, in points: the poles start at poleTop, the base line lies at
// baseLineY and ends at baseLineEnd, and the pole numbers under it end at boardBottom.
inline constexpr std::int16_t poleTop = 80;
inline constexpr std::int16_t baseLineY = 200;
inline constexpr std::int16_t baseLineEnd = 640;
inline constexpr float boardBottom = [] {
    const Place& number = designOf(Control::Label2).place[0];
    return static_cast<float>(twipsToPoints(number.top + number.height));
}();

inline constexpr std::int16_t diskHeight = 15;
// Disk n is n times this on either side of its pole.
inline constexpr float diskHalfWidthPerNumber = 20.0f;

constexpr std::int16_t poleX(std::int16_t pole)
{
    return static_cast<std::int16_t>((pole - 1) * 190 + 110);
}

// Corners of disk n in slot `position` of `pole`, in points.
struct DiskRect {
    std::int16_t x; // the pole's x
    float left;
    float top;
    float right;
    float bottom;
};

DiskRect diskRect(const FormState& f, std::int16_t pole, std::int16_t position, std::int16_t n);

// Draws the base line and the three poles.
void drawpole(const FormState& f);
// Draws disk n as a blue body with a black outline.
void drawdisk(const FormState& f, std::int16_t pole, std::int16_t position, std::int16_t n);
// Removes disk n and repairs what lay under it: the edge below and the pole behind.
void erasedisk(const FormState& f, std::int16_t pole, std::int16_t position, std::int16_t n);
// Draws the initial picture: poles, then every disk on pole 1, recorded in pole1.
void drawpic(FormState& f);
