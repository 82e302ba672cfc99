// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long a key takes from the keyboard to its move on the screen, from outside: on a
// fresh board, "1" then "2" moves disk 1 to pole 2, "2" then "1" back, again and again,
// through XTest; the time is from the second key's press to the board's first change.
// Each key is given time to pass a screen reader's answer before the next.
// Usage: bench_key_latency WINDOW MOVES; prints one time a line, in ms.
#include "tests/e2e/ScreenPlaces.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The board's pixels, summed, to tell when they change.
unsigned long long boardPicture(Display* x, Window w)
{
    const auto [left, top, width, height] = boardArea;
    XImage* image = XGetImage(x, w, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (!image)
        return 0;
    unsigned long long sum = 1469598103934665603ULL;
    for (int y = 0; y < height; y++)
        for (int i = 0; i < width; i++)
            sum = (sum ^ XGetPixel(image, i, y)) * 1099511628211ULL;
    XDestroyImage(image);
    return sum;
}

void type(Display* x, KeySym key)
{
    const KeyCode code = XKeysymToKeycode(x, key);
    XTestFakeKeyEvent(x, code, True, 0);
    XTestFakeKeyEvent(x, code, False, 0);
    XSync(x, False);
}
} // namespace

int main(int argc, char* argv[])
{
    Display* x = argc == 3 ? XOpenDisplay(nullptr) : nullptr;
    if (!x) {
        std::fprintf(stderr, "usage: bench_key_latency WINDOW MOVES, with DISPLAY set\n");
        return 2;
    }
    const Window w = std::strtoul(argv[1], nullptr, 0);
    const int moves = std::atoi(argv[2]);
    XSetInputFocus(x, w, RevertToParent, CurrentTime);
    XSync(x, False);
    std::this_thread::sleep_for(500ms);
    for (int i = 0; i < moves; i++) {
        const bool there = i % 2 == 0;
        type(x, there ? XK_1 : XK_2);
        std::this_thread::sleep_for(400ms);
        const unsigned long long before = boardPicture(x, w);
        const Clock::time_point pressed = Clock::now();
        type(x, there ? XK_2 : XK_1);
        while (boardPicture(x, w) == before && Clock::now() - pressed < 5s)
            std::this_thread::sleep_for(200us);
        std::printf("%.2f\n", std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
        std::fflush(stdout);
        std::this_thread::sleep_for(400ms);
    }
    return 0;
}
