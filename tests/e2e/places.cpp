// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the places of ScreenPlaces.h for the tools that cannot include it: a C header
// for xstorm and a file for the shell scripts to source.
// Arguments: the header's path, the shell file's path.
#include "ScreenPlaces.h"

#include <cstdio>

namespace {
constexpr Layout layouts[] = {Layout::Tarvel, Layout::Mornix};
constexpr Control options[] = {Control::Option2, Control::Option3, Control::Option4, Control::Option5};
// In the order xstorm numbers them: call, execution and move-step log.
constexpr Control lists[] = {Control::List2, Control::List3, Control::List1};

constexpr bool sameInBothLayouts(Control c)
{
    const PixelRect a = pixelPlace(c, Layout::Tarvel), b = pixelPlace(c, Layout::Mornix);
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
static_assert(sameInBothLayouts(Control::Option2) && sameInBothLayouts(Control::Option3) &&
                  sameInBothLayouts(Control::Option4) && sameInBothLayouts(Control::Option5),
              "the tools click one set of disk-count buttons for both programs");

void rect(std::FILE* f, const PixelRect& r)
{
    std::fprintf(f, "{%d, %d, %d, %d}", r.left, r.top, r.width, r.height);
}

void header(std::FILE* f)
{
    std::fprintf(f, "/* Written by tests/e2e/places.cpp from the control table and the board's drawing.\n"
                    "   Pixels from the client area's corner; a place is left, top, width, height;\n"
                    "   [2] is Tarvel, Mornix. */\n"
                    "#pragma once\n\n");
    std::fprintf(f, "enum { windowWidth = %d };\n", windowWidthPixels);
    std::fprintf(f,
                 "/* the window's height after start-up */\nstatic const int windowHeight[2] = {%d, %d};\n",
                 startHeightPixels(tarvelEdition), startHeightPixels(mornixEdition));
    std::fprintf(f, "static const int boardArea[4] = ");
    rect(f, boardArea);
    std::fprintf(f, ";\nstatic const int optionPlaces[4][4] = {");
    for (const Control c : options) {
        rect(f, pixelPlace(c, Layout::Tarvel));
        std::fprintf(f, c == Control::Option5 ? "};\n" : ", ");
    }
    const struct {
        const char* name;
        Control control;
    } boxes[] = {{"check1Place", Control::Check1}, {"check2Place", Control::Check2}};
    for (const auto& [name, c] : boxes) {
        std::fprintf(f, "static const int %s[2][4] = {", name);
        for (const Layout l : layouts) {
            rect(f, pixelPlace(c, l));
            std::fprintf(f, l == Layout::Tarvel ? ", " : "};\n");
        }
    }
    std::fprintf(f, "/* the call, execution and move-step logs */\nstatic const int listPlaces[2][3][4] = {");
    for (const Layout l : layouts) {
        std::fprintf(f, "{");
        for (const Control c : lists) {
            rect(f, pixelPlace(c, l));
            std::fprintf(f, c == Control::List1 ? "}" : ", ");
        }
        std::fprintf(f, l == Layout::Tarvel ? ", " : "};\n");
    }
    std::fprintf(f, "/* the middle of each pole's disk slots, the lowest first */\n");
    std::fprintf(f, "static const int poleX[3] = {%d, %d, %d};\n", poleXPixels(1), poleXPixels(2),
                 poleXPixels(3));
    std::fprintf(f, "static const int slotY[5] = {");
    for (int slot = 1; slot <= 5; ++slot)
        std::fprintf(f, slot < 5 ? "%d, " : "%d};\n", diskProbe(1, slot).y);
    std::fprintf(f, "/* a disk's height */\nenum { diskHeight = %d };\n", pointsToPixels(diskHeight));
    std::fprintf(f, "/* disk n reaches n times this to each side of its pole */\n");
    std::fprintf(f, "static const double diskHalfWidth = %.17g;\n", diskHalfWidthPixels);
}

void point(std::FILE* f, const ClickPoint& p, const char* after)
{
    std::fprintf(f, "\"%d %d\"%s", p.x, p.y, after);
}

void shell(std::FILE* f)
{
    std::fprintf(f, "# Written by tests/e2e/places.cpp from the control table and the board's drawing:\n"
                    "# pairs of pixels, \"X Y\" from the client area's corner or \"WIDTH HEIGHT\", for a\n"
                    "# command to take as two words; a place is four.\n");
    std::fprintf(f, "# The disk-count buttons 2 to 5, the same in both programs.\noption_clicks=(");
    for (const Control c : options)
        point(f, clickPoint(c, Layout::Tarvel), c == Control::Option5 ? ")\n" : " ");
    std::fprintf(f, "# The same buttons' places, \"LEFT TOP WIDTH HEIGHT\".\noption_places=(");
    for (const Control c : options) {
        const PixelRect r = pixelPlace(c, Layout::Tarvel);
        std::fprintf(f, "\"%d %d %d %d\"%s", r.left, r.top, r.width, r.height,
                     c == Control::Option5 ? ")\n" : " ");
    }
    std::fprintf(f, "# 自动演示, in Tarvel and in Mornix.\ncheck1_clicks=(");
    point(f, clickPoint(Control::Check1, Layout::Tarvel), " ");
    point(f, clickPoint(Control::Check1, Layout::Mornix), ")\n");
    std::fprintf(
        f, "# The window's size after start-up, Tarvel's and Mornix's.\nwindow_sizes=(\"%d %d\" \"%d %d\")\n",
        windowWidthPixels, startHeightPixels(tarvelEdition), windowWidthPixels,
        startHeightPixels(mornixEdition));
    std::fprintf(f, "# The board on poles 1, 2 and 3.\npole_clicks=(");
    for (int pole = 1; pole <= 3; ++pole)
        point(f, poleClick(pole), pole < 3 ? " " : ")\n");
}

bool write(const char* path, void (*what)(std::FILE*))
{
    std::FILE* f = std::fopen(path, "w");
    if (!f) {
        std::perror(path);
        return false;
    }
    what(f);
    return std::fclose(f) == 0;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: places HEADER SHELL-FILE\n");
        return 2;
    }
    return write(argv[1], header) && write(argv[2], shell) ? 0 : 1;
}
