// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <iterator>

// The design's colours whatever the desktop or browser, for every toolkit that shows them.
// Its two faces are app/faces.json's.

// What a colour paints: the roles of a desktop palette.
enum class ColourRole {
    WindowText,
    Button,
    Light,
    Midlight,
    Dark,
    Mid,
    Text,
    BrightText,
    ButtonText,
    Base,
    Window,
    Shadow,
    Highlight,
    HighlightedText,
    Link,
    LinkVisited,
    AlternateBase,
    ToolTipBase,
    ToolTipText,
};

// 0xRRGGBB.
using Rgb = std::uint32_t;

// As the toolkits are told to draw: 0x00BBGGRR, blue in the high byte.
using Colour = std::uint32_t;
inline constexpr Colour black = 0x000000;
inline constexpr Colour blue = 0xFF0000;

constexpr Colour fromRgb(Rgb rgb)
{
    return static_cast<Colour>((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
}

// A standard light look, as it stands where no desktop theme overrides it: the face and
// the list boxes light, text and lines black, greyed text light grey.
struct RoleColours {
    ColourRole role;
    Rgb normal; // active and inactive
    Rgb disabled;
};
inline constexpr RoleColours designColours[] = {
    {ColourRole::Window, 0xefefef, 0xefefef},
    {ColourRole::WindowText, 0x000000, 0xbebebe},
    {ColourRole::Base, 0xffffff, 0xefefef},
    {ColourRole::AlternateBase, 0xf7f7f7, 0xf7f7f7},
    {ColourRole::Text, 0x000000, 0xbebebe},
    {ColourRole::Button, 0xefefef, 0xefefef},
    {ColourRole::ButtonText, 0x000000, 0xbebebe},
    {ColourRole::BrightText, 0xffffff, 0xffffff},
    {ColourRole::Light, 0xffffff, 0xffffff},
    {ColourRole::Midlight, 0xcacaca, 0xcacaca},
    {ColourRole::Mid, 0xb8b8b8, 0xb8b8b8},
    {ColourRole::Dark, 0x9f9f9f, 0xbebebe},
    {ColourRole::Shadow, 0x767676, 0xb1b1b1},
    {ColourRole::Highlight, 0x308cc6, 0x919191},
    {ColourRole::HighlightedText, 0xffffff, 0xffffff},
    {ColourRole::Link, 0x0000ff, 0x0000ff},
    {ColourRole::LinkVisited, 0xff00ff, 0xff00ff},
    {ColourRole::ToolTipBase, 0xffffdc, 0xffffdc},
    {ColourRole::ToolTipText, 0x000000, 0x000000},
};

// Each role once, the last enumerated included: none falls back to another's colours.
constexpr bool everyRoleColouredOnce()
{
    constexpr int roles = static_cast<int>(ColourRole::ToolTipText) + 1;
    if (std::size(designColours) != roles)
        return false;
    for (int r = 0; r < roles; ++r) {
        int found = 0;
        for (const RoleColours& c : designColours)
            found += static_cast<int>(c.role) == r;
        if (found != 1)
            return false;
    }
    return true;
}
static_assert(everyRoleColouredOnce());

constexpr const RoleColours& designColour(ColourRole role)
{
    for (const RoleColours& c : designColours)
        if (c.role == role)
            return c;
    return designColours[0];
}

// The board's face and its lines: the window's own colours, as every toolkit paints them.
inline constexpr Colour backColour = fromRgb(designColour(ColourRole::Window).normal);
inline constexpr Colour foreColour = fromRgb(designColour(ColourRole::WindowText).normal);
