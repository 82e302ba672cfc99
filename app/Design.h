// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The design's look whatever the desktop or browser: its colours and its two faces, for
// every toolkit that shows it.

// What a colour paints, numbered as Qt numbers its palette's roles.
enum class ColourRole {
    WindowText = 0,
    Button = 1,
    Light = 2,
    Midlight = 3,
    Dark = 4,
    Mid = 5,
    Text = 6,
    BrightText = 7,
    ButtonText = 8,
    Base = 9,
    Window = 10,
    Shadow = 11,
    Highlight = 12,
    HighlightedText = 13,
    Link = 14,
    LinkVisited = 15,
    AlternateBase = 16,
    ToolTipBase = 18,
    ToolTipText = 19,
};

// 0xRRGGBB.
using Rgb = std::uint32_t;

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

constexpr const RoleColours& designColour(ColourRole role)
{
    for (const RoleColours& c : designColours)
        if (c.role == role)
            return c;
    return designColours[0];
}

// The two design faces, and what stands in for each where a machine lacks it.
struct FaceChoice {
    const char* family;
    std::array<const char*, 4> substitutes;
    const char* package; // the Debian package of the stand-ins
};
#ifdef _WIN32
// Chinese Windows has both faces (as SimSun and YouYuan); Microsoft YaHei, on every Windows
// since 7, has the characters elsewhere. Debian's stand-ins come before it where a machine
// has them, as Wine does in the tests, so that the picture is the one on Linux.
inline constexpr FaceChoice designFaces[] = {
    {"宋体", {"SimSun", "NSimSun", "AR PL UMing CN", "Microsoft YaHei"}, nullptr},
    {"幼圆", {"YouYuan", "WenQuanYi Zen Hei", "Microsoft YaHei", "SimHei"}, nullptr},
};
#else
inline constexpr FaceChoice designFaces[] = {
    {"宋体", {"SimSun", "NSimSun", "AR PL UMing CN", "AR PL UMing TW"}, "fonts-arphic-uming"},
    {"幼圆",
     {"YouYuan", "WenQuanYi Zen Hei", "WenQuanYi Zen Hei Sharp", "WenQuanYi Micro Hei"},
     "fonts-wqy-zenhei"},
};
#endif
