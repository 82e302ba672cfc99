// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeToolkit.h"

#include "app/FormDesign.h"

#include <algorithm>
#include <cmath>

namespace {
// Rounds to the nearest cell, halves away from zero, so 10.5 becomes 11 and ends that differ by a
// tiny float error share a cell.
int cell(float v)
{
    return static_cast<int>(std::lround(v));
}
} // namespace

FakeToolkit::FakeToolkit() : picture_(static_cast<std::size_t>(pictureWidth * pictureHeight), 0)
{
    focused = tabOrder.front();
}

// Corners are included, as on the real surface: a fill covers its own outline.
void FakeToolkit::fillCells(int x1, int y1, int x2, int y2, Colour colour)
{
    // Sorts the corners and clips to the picture. A box wholly outside draws nothing: x from 700
    // to 800 gives left 700 and right 659, and the loop never runs.
    const int left = std::max(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), pictureWidth - 1);
    const int top = std::max(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), pictureHeight - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            picture_[static_cast<std::size_t>(y * pictureWidth + x)] = colour;
}

void FakeToolkit::line(PointF from, PointF to, Colour colour)
{
    // fillCells would turn a slanting line into a solid box, so such a line is refused.
    if (cell(from.x) != cell(to.x) && cell(from.y) != cell(to.y))
        throw std::logic_error("the board only draws straight lines");
    fillCells(cell(from.x), cell(from.y), cell(to.x), cell(to.y), colour);
}

void FakeToolkit::outline(PointF a, PointF b, Colour colour)
{
    const int x1 = cell(a.x), y1 = cell(a.y), x2 = cell(b.x), y2 = cell(b.y);
    fillCells(x1, y1, x2, y1, colour);
    fillCells(x1, y2, x2, y2, colour);
    fillCells(x1, y1, x1, y2, colour);
    fillCells(x2, y1, x2, y2, colour);
}

void FakeToolkit::filledBox(PointF a, PointF b, Colour colour)
{
    const int x1 = cell(a.x), y1 = cell(a.y), x2 = cell(b.x), y2 = cell(b.y);
    // The corners may come in either order and reach past the edges; (0, 0) to (659, 259) is the
    // smallest box that counts as a wipe.
    if (std::min(x1, x2) <= 0 && std::min(y1, y2) <= 0 && std::max(x1, x2) >= pictureWidth - 1 &&
        std::max(y1, y2) >= pictureHeight - 1) {
        ++wipes;
        // Saved before the fill below overwrites it.
        pictureAtWipe.push_back(picture_);
    }
    fillCells(x1, y1, x2, y2, colour);
}

void FakeToolkit::pumpEvents()
{
    // Counted first, so a pump that ends in Stuck is included.
    ++pumps;
    if (script.empty())
        throw Stuck();
    // Taken off the script before it runs, because the event may itself pump; left in front, it
    // would be delivered again.
    const auto event = std::move(script.front());
    script.pop_front();
    event();
}
