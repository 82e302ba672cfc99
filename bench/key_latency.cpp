// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// How long a key takes from the keyboard to its move on the screen, from outside: on a
// fresh board, "1" then "2" moves disk 1 to pole 2, "2" then "1" back, again and again,
// through XTest; the time is from the second key's press to the X server's drawing of the
// move on the window. The X server reports each drawing on the window (its DAMAGE
// extension), and the tool reads back two pixels at each report: where disk 1 stands and
// where it goes. Between the reports it sleeps, so that on a busy PC it takes no core
// from the program it measures, as polling the picture would.
// Each key is given time to pass a screen reader's answer before the next.
// Usage: bench_key_latency WINDOW MOVES; prints one time a line, in ms.
#include "tests/e2e/ScreenPlaces.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/uio.h>
#include <thread>

namespace {
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Disk 1 on a fresh board of four disks: on top of pole 1, and where it goes on pole 2.
constexpr std::array<ClickPoint, 2> diskOnePlaces{diskProbe(1, 4), diskProbe(2, 1)};

unsigned long pixelAt(Display* x, Window w, ClickPoint at)
{
    XImage* image = XGetImage(x, w, at.x, at.y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

std::array<unsigned long, 2> diskOnePixels(Display* x, Window w)
{
    return {pixelAt(x, w, diskOnePlaces[0]), pixelAt(x, w, diskOnePlaces[1])};
}

void type(Display* x, KeySym key)
{
    const KeyCode code = XKeysymToKeycode(x, key);
    XTestFakeKeyEvent(x, code, True, 0);
    XTestFakeKeyEvent(x, code, False, 0);
    XSync(x, False);
}

// The X server's reports of drawing on a window, on a connection of their own. The
// extension's two requests are written out here: its library's headers are not needed
// for so little.
class Drawings {
public:
    // Whether the server has the extension; the reports are on from then on.
    bool watch(xcb_window_t window)
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            return false;
        constexpr char name[] = "DAMAGE";
        xcb_query_extension_reply_t* extension = xcb_query_extension_reply(
            connection_, xcb_query_extension(connection_, sizeof name - 1, name), nullptr);
        if (!extension || !extension->present) {
            std::free(extension);
            return false;
        }
        major_ = extension->major_opcode;
        firstEvent_ = extension->first_event;
        std::free(extension);
        // QueryVersion 1.1 (the server wants it first), then Create with raw rectangles.
        const std::uint32_t version[3] = {request(0, 3), 1, 1};
        xcb_discard_reply(connection_, send(version, sizeof version, false));
        const std::uint32_t create[4] = {request(1, 4), xcb_generate_id(connection_), window, 0};
        send(create, sizeof create, true);
        return xcb_flush(connection_) > 0;
    }

    // Waits until the server reports a drawing, at most until `until`; whether it did.
    bool next(Clock::time_point until)
    {
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool drawn = (event->response_type & 0x7F) == firstEvent_;
                std::free(event);
                if (drawn)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_))
                return false;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()) + 1);
        }
    }

    // Forgets the reports so far.
    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    ~Drawings()
    {
        if (connection_)
            xcb_disconnect(connection_);
    }

private:
    // The first word of a request: major opcode, minor opcode and length in words.
    std::uint32_t request(std::uint8_t minor, std::uint16_t words) const
    {
        return std::uint32_t{major_} | std::uint32_t{minor} << 8 | std::uint32_t{words} << 16;
    }

    unsigned int send(const std::uint32_t* words, std::size_t bytes, bool noReply)
    {
        iovec parts[3];
        parts[2].iov_base = const_cast<std::uint32_t*>(words);
        parts[2].iov_len = bytes;
        xcb_protocol_request_t request{1, nullptr, static_cast<std::uint8_t>(words[0] & 0xFF),
                                       static_cast<std::uint8_t>(noReply)};
        return xcb_send_request(connection_, XCB_REQUEST_RAW, parts + 2, &request);
    }

    xcb_connection_t* connection_ = nullptr;
    std::uint8_t major_ = 0;
    std::uint8_t firstEvent_ = 0;
};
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
    Drawings drawings;
    if (!drawings.watch(static_cast<xcb_window_t>(w))) {
        std::fprintf(stderr, "bench_key_latency: the X server reports no drawing (DAMAGE)\n");
        return 2;
    }
    XSetInputFocus(x, w, RevertToParent, CurrentTime);
    XSync(x, False);
    std::this_thread::sleep_for(500ms);
    for (int i = 0; i < moves; i++) {
        const bool there = i % 2 == 0;
        type(x, there ? XK_1 : XK_2);
        std::this_thread::sleep_for(400ms);
        drawings.drain();
        const std::array<unsigned long, 2> before = diskOnePixels(x, w);
        const Clock::time_point pressed = Clock::now();
        type(x, there ? XK_2 : XK_1);
        Clock::time_point drawn = pressed;
        bool moved = false;
        while (!moved && drawings.next(pressed + 5s)) {
            drawn = Clock::now();
            moved = diskOnePixels(x, w) != before;
        }
        if (!moved) {
            std::fprintf(stderr, "bench_key_latency: move %d did not reach the screen within 5 s\n", i + 1);
            return 1;
        }
        std::printf("%.2f\n", std::chrono::duration<double, std::milli>(drawn - pressed).count());
        std::fflush(stdout);
        std::this_thread::sleep_for(400ms);
    }
    return 0;
}
