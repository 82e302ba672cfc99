// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up time, peak memory and the CPU used while a demonstration waits, measured on
// the real programs in their own X server, each against a bare Qt window with the same
// controls and texts as its first picture. Prints a table, then each target met or missed.
// The benchmark's statistics and targets are here too (the tool is built as bench_startup),
// for bench/run to hand its samples to, one mode each:
//   bench --move-costs LABEL     rows of bench_move_cost's runs: the table of each size's
//                                medians, and its targets
//   bench --median-row LABEL     rows of figures: a table row, LABEL and each column's median
//   bench --median-p95           one time a line, in ms: their median and 95th percentile
//   bench --key-verdict WHAT BOUND_MS P95_MS LINES_SAID   a key's way to its move, judged
#include "tests/e2e/ScreenPlaces.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// Rounds of one start of each program in turn; each program's ratio to the baseline is
// taken within a round, so that the machine's drift falls on both sides of it.
const int rounds = std::getenv("BENCH_ROUNDS") ? std::atoi(std::getenv("BENCH_ROUNDS")) : 61;

// The targets: start-up and peak memory against the program's own baseline, and the CPU
// used while a demonstration waits.
constexpr double startupTarget = 1.03;
constexpr double memoryTarget = 1.15;
constexpr double waitingTargetPercent = 1.0;
// A projector start lowered to fit the screen against one at 1 ×: more pixels to paint,
// but no second start.
constexpr double projectorTarget = 1.25;

struct Program {
    std::string label;
    std::string path;
    std::string argument; // empty: none
    bool showsBoard;      // else a baseline: wait for its pole numbers
    std::size_t baseline; // the row this one is measured against
    std::string scale{};  // QT_SCALE_FACTOR; empty: none
};

pid_t spawn(const std::string& path, const std::string& argument = {}, const std::string& scale = {})
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (!scale.empty())
            setenv("QT_SCALE_FACTOR", scale.c_str(), 1);
        execl(path.c_str(), path.c_str(), argument.empty() ? nullptr : argument.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// The first top-level window mapped after the call.
Window waitForMap(Display* x)
{
    for (;;) {
        XEvent e;
        XNextEvent(x, &e);
        if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(x))
            return e.xmap.window;
    }
}

// Whether any pixel of the area passes `test` (red, green, blue).
template <typename Test> bool anyPixel(Display* x, Window w, const PixelRect& area, Test test)
{
    const auto [left, top, width, height] = area;
    XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XImage* image = XGetImage(x, w, left, top, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    XSetErrorHandler(old);
    if (!image)
        return false;
    bool found = false;
    for (int yy = 0; yy < height && !found; ++yy) {
        for (int xx = 0; xx < width && !found; ++xx) {
            const unsigned long p = XGetPixel(image, xx, yy);
            found = test((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    }
    XDestroyImage(image);
    return found;
}

// The largest disk on pole 1, or the baseline's "1" under pole 1: ink on the light face.
// Either is painted with the rest of the window in one frame. Until its first paint a
// window shows the black of the screen beneath (Qt gives it no background of its own), so
// ink alone would not do.
bool painted(Display* x, Window w, bool board)
{
    if (board) {
        // Where the window is enlarged, the disk is too: the factor by its width.
        XWindowAttributes a{};
        XGetWindowAttributes(x, w, &a);
        const double factor = static_cast<double>(a.width) / windowWidthPixels;
        const ClickPoint largest = diskProbe(1, 1);
        return anyPixel(x, w,
                        {static_cast<int>(largest.x * factor), static_cast<int>(largest.y * factor), 1, 1},
                        [](unsigned r, unsigned g, unsigned b) { return b > 200 && r < 60 && g < 60; });
    }
    const PixelRect number = pixelPlace(Control::Label2, Layout::Tarvel);
    return anyPixel(x, w, number, [](unsigned r, unsigned g, unsigned b) { return r + g + b > 600; }) &&
           anyPixel(x, w, number, [](unsigned r, unsigned g, unsigned b) { return r + g + b < 300; });
}

// The caption of the disk-count button "3" is drawn grey while a demonstration runs.
bool optionsGreyed(Display* x, Window w)
{
    return !anyPixel(x, w, captionOf(Control::Option3, Layout::Mornix),
                     [](unsigned r, unsigned g, unsigned b) { return r + g + b < 450; });
}

long peakRssKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Run time of all the process's threads, in nanoseconds.
long long cpuNs(pid_t pid)
{
    long long total = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream s(task.path() / "schedstat");
        long long ns = 0;
        s >> ns;
        total += ns;
    }
    return total;
}

struct Start {
    double ms;
    long rssKb;
    double cpuMs; // the program's own CPU time until then
};

Start startOnce(Display* x, const Program& p)
{
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, True);
    const auto t0 = Clock::now();
    const pid_t pid = spawn(p.path, p.argument, p.scale);
    const Window w = waitForMap(x);
    while (!painted(x, w, p.showsBoard))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    const double cpuMs = static_cast<double>(cpuNs(pid)) / 1e6;
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let it settle before reading its peak
    const long rss = peakRssKb(pid);
    XSelectInput(x, DefaultRootWindow(x), NoEventMask);
    stop(pid);
    return {ms, rss, cpuMs};
}

enum class Bound { Under, AtMost };

// Prints whether `value` is within `target`, and by how much it misses.
void verdict(const std::string& what, double value, double target, const char* unit,
             Bound bound = Bound::AtMost)
{
    const char* const words = bound == Bound::Under ? "under" : "at most";
    if (bound == Bound::Under ? value < target : value <= target)
        std::printf("target met: %s %.2f%s (%s %.2f)\n", what.c_str(), value, unit, words, target);
    else
        std::printf("TARGET MISSED: %s %.2f%s, %.2f over the target of %s %.2f\n", what.c_str(), value, unit,
                    value - target, words, target);
}

// The sample of nearest rank: the smallest that at least `share` of them do not exceed.
// The margin keeps a rank that is whole, 0.95 × 20, from rounding up past it.
template <typename T> T percentile(std::vector<T> v, double share)
{
    if (v.empty())
        return T{};
    std::sort(v.begin(), v.end());
    const double rank = std::ceil(share * static_cast<double>(v.size()) - 1e-9);
    return v[static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(v.size()))) - 1];
}

// Of an even number, the lower of the middle two.
template <typename T> T median(const std::vector<T>& v)
{
    return percentile(v, 0.5);
}

// CPU used over 5 s while a demonstration waits for the space key.
double waitingCpuPercent(Display* x, const std::string& path, const std::string& display)
{
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, True);
    const pid_t pid = spawn(path);
    const Window w = waitForMap(x);
    while (!painted(x, w, true))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const ClickPoint check1 = clickPoint(Control::Check1, Layout::Mornix);
    const std::string click = "DISPLAY=" + display + " xdotool mousemove --window " + std::to_string(w) +
                              " " + std::to_string(check1.x) + " " + std::to_string(check1.y) + " click 1";
    if (std::system(click.c_str()) != 0)
        std::fprintf(stderr, "could not tick the box\n");
    const auto clicked = Clock::now();
    while (!optionsGreyed(x, w)) {
        if (Clock::now() - clicked > std::chrono::seconds(10)) {
            std::fprintf(stderr, "bench: the demonstration did not start\n");
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long long before = cpuNs(pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const long long used = cpuNs(pid) - before;
    const double wall = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
    XSelectInput(x, DefaultRootWindow(x), NoEventMask);
    stop(pid);
    return 100.0 * static_cast<double>(used) / wall;
}

// The targets of a move: its 95th percentile within a frame at 60 Hz, and a long move-step
// list making it little dearer than a short one.
constexpr double moveTargetMs = 16;
constexpr double longListTarget = 1.2;

// The table of a move's cost by list size, from bench_move_cost's rows over several runs:
// the median over the runs of each size's median and 95th percentile, until handled and
// until on the X server, the largest size's median on the X server against the smallest's
// (the median of the runs' ratios), and the targets. Sizes compared must have shown the same scroll bars at
// every move.
int moveCosts(const char* label)
{
    struct Runs {
        std::vector<double> medians, percentiles95, shownMedians, shownPercentiles95;
        std::vector<std::string> bars;
    };
    std::map<long, Runs> bySize;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream row(line);
        std::string lines, bars;
        double medianMs = 0, percentile95Ms = 0, shownMedianMs = 0, shownPercentile95Ms = 0;
        row >> lines >> medianMs >> percentile95Ms >> shownMedianMs >> shownPercentile95Ms >> bars;
        if (lines.empty() || lines.find_first_not_of("0123456789") != std::string::npos || bars.empty())
            continue; // not a row of figures
        Runs& runs = bySize[std::stol(lines)];
        runs.medians.push_back(medianMs);
        runs.percentiles95.push_back(percentile95Ms);
        runs.shownMedians.push_back(shownMedianMs);
        runs.shownPercentiles95.push_back(shownPercentile95Ms);
        runs.bars.push_back(bars);
    }
    std::printf("%s\n\n| move-step lines | scroll bars shown | handled, median (ms) | 95th percentile (ms) "
                "| on the X server, median (ms) | 95th percentile (ms) |\n|---|---|---|---|---|---|\n",
                label);
    if (bySize.empty()) {
        std::printf("\nTARGET MISSED: no move measured\n\n");
        return 0;
    }
    std::set<std::string> barsSeen;
    for (const auto& [lines, runs] : bySize) {
        const std::set<std::string> bars(runs.bars.begin(), runs.bars.end());
        barsSeen.insert(bars.begin(), bars.end());
        std::string shown;
        for (const std::string& b : bars)
            shown += (shown.empty() ? "" : ", ") + b;
        std::printf("| %ld | %s | %.3f | %.3f | %.3f | %.3f |\n", lines, shown.c_str(), median(runs.medians),
                    median(runs.percentiles95), median(runs.shownMedians), median(runs.shownPercentiles95));
    }
    // The ratio within each pair of runs taken in turn, then their median, so that the
    // machine's drift falls on both sides of it.
    const long fewest = bySize.begin()->first, most = bySize.rbegin()->first;
    std::vector<double> ratios;
    const std::vector<double>&longer = bySize[most].shownMedians, &shorter = bySize[fewest].shownMedians;
    for (std::size_t run = 0; run < std::min(longer.size(), shorter.size()); ++run)
        ratios.push_back(longer[run] / shorter[run]);
    const double ratio = median(ratios);
    std::printf("\nratio %ld : %ld = %.2f\n\n", most, fewest, ratio);
    for (const auto& [lines, runs] : bySize)
        verdict("one move with " + std::to_string(lines) + " lines on the X server, 95th percentile,",
                median(runs.shownPercentiles95), moveTargetMs, " ms", Bound::Under);
    const std::string compared =
        "a move with " + std::to_string(most) + " lines against one with " + std::to_string(fewest);
    if (barsSeen.size() != 1 || barsSeen.count("changing") != 0)
        std::printf("TARGET MISSED: %s: not like with like, the list's scroll bars differ between the sizes "
                    "or change during a run\n",
                    compared.c_str());
    else
        verdict(compared + " (the same scroll bars shown: " + *barsSeen.begin() + ")", ratio, longListTarget,
                " ×");
    std::printf("\n");
    return 0;
}

// A figure as it was written, ordered by its value.
struct Figure {
    double value;
    std::string text;
    bool operator<(const Figure& other) const { return value < other.value; }
};

// A table row: the label, then the median of each column of the rows read, as written.
int medianRow(const char* label)
{
    std::vector<std::vector<Figure>> columns;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream row(line);
        std::string text;
        for (std::size_t column = 0; row >> text; ++column) {
            if (columns.size() <= column)
                columns.resize(column + 1);
            columns[column].push_back({std::strtod(text.c_str(), nullptr), text});
        }
    }
    std::printf("| %s |", label);
    for (const std::vector<Figure>& column : columns)
        std::printf(" %s |", median(column).text.c_str());
    std::printf("\n");
    return 0;
}

// The median and the 95th percentile of the times read, one a line; nothing, and a
// failure, where there are none.
int medianAndPercentile95()
{
    std::vector<double> times;
    for (double ms = 0; std::cin >> ms;)
        times.push_back(ms);
    if (times.empty())
        return 1;
    std::printf("%.1f %.1f\n", median(times), percentile(times, 0.95));
    return 0;
}

// Whether a key's way to its move `what` met its bound in ms: its 95th percentile under the
// bound, and not a line on stderr.
int keyVerdict(const char* what, const char* bound, const char* percentile95, const char* linesSaid)
{
    const double ms = std::strtod(percentile95, nullptr);
    const int boundMs = std::atoi(bound), said = std::atoi(linesSaid);
    if (ms < boundMs && said == 0)
        std::printf(
            "target met: a key to its move %s, 95th percentile, %.1f ms (under %d), nothing on stderr\n",
            what, ms, boundMs);
    else
        std::printf(
            "TARGET MISSED: a key to its move %s, 95th percentile, %.1f ms against under %d, %d lines on "
            "stderr\n",
            what, ms, boundMs, said);
    return 0;
}

// The table of bench_list_reading's rows ("LIST SCALE whole lines hidden sideways widest
// view") in the file `path`.
int listReading(const char* path)
{
    std::printf("| list | scale | lines whole | most pixels of a line hidden | sideways scroll bar | widest "
                "line (px) "
                "| view (px) |\n|---|---|---|---|---|---|---|\n");
    std::ifstream rows(path);
    std::string line;
    while (std::getline(rows, line)) {
        std::istringstream row(line);
        std::string list, scale, sideways;
        int whole = 0, lines = 0, hidden = 0, widest = 0, view = 0;
        if (!(row >> list >> scale >> whole >> lines >> hidden >> sideways >> widest >> view))
            continue; // not a row of figures
        std::printf("| %s | %s × | %d of %d | %d | %s | %d | %d |\n", list.c_str(), scale.c_str(), whole,
                    lines, hidden, sideways == "-" ? "no" : "yes", widest, view);
    }
    std::printf("\n");
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--move-costs") == 0)
        return moveCosts(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--median-row") == 0)
        return medianRow(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "--median-p95") == 0)
        return medianAndPercentile95();
    if (argc == 3 && std::strcmp(argv[1], "--list-reading") == 0)
        return listReading(argv[2]);
    if (argc == 6 && std::strcmp(argv[1], "--key-verdict") == 0)
        return keyVerdict(argv[2], argv[3], argv[4], argv[5]);
    if (argc < 4) {
        std::fprintf(
            stderr, "usage: bench TARVEL MORNIX BASELINE (with DISPLAY set)\n"
                    "       bench --move-costs LABEL | --median-row LABEL | --median-p95 (samples on stdin)\n"
                    "       bench --list-reading ROWS\n"
                    "       bench --key-verdict WHAT BOUND_MS P95_MS LINES_SAID\n");
        return 2;
    }
    Display* x = XOpenDisplay(nullptr);
    if (!x) {
        std::fprintf(stderr, "bench: no X display\n");
        return 2;
    }
    // Each program beside the baseline that shows what it shows first.
    std::vector<Program> programs{{"baseline with Tarvel's controls", argv[3], "tarvel", false, 0},
                                  {"tarvel", argv[1], "", true, 0},
                                  {"baseline with Mornix's controls", argv[3], "mornix", false, 2},
                                  {"mornix", argv[2], "", true, 2},
                                  // A projector start that the screen cannot hold, against a
                                  // start without an enlargement.
                                  {"tarvel, 2 × asked, lowered to fit", argv[1], "", true, 1, "2"}};
    std::vector<std::vector<Start>> runs(programs.size());
    for (const Program& p : programs)
        startOnce(x, p); // warm the font caches once
    for (int r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < programs.size(); ++i)
            runs[i].push_back(startOnce(x, programs[i]));

    struct Summary {
        double ms, minMs, ratio, minRatio = 0, cpu, cpuRatio;
        long rss;
        double rssRatio = 0; // these two once every median is known
    };
    std::vector<Summary> summary(programs.size());
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const std::vector<Start>& base = runs[programs[i].baseline];
        std::vector<double> t, c, ratio, cpuRatio;
        std::vector<long> m;
        for (std::size_t r = 0; r < runs[i].size(); ++r) {
            const Start& s = runs[i][r];
            t.push_back(s.ms);
            c.push_back(s.cpuMs);
            m.push_back(s.rssKb);
            ratio.push_back(s.ms / base[r].ms);
            cpuRatio.push_back(s.cpuMs / base[r].cpuMs);
        }
        summary[i] = {.ms = median(t),
                      .minMs = *std::min_element(t.begin(), t.end()),
                      .ratio = median(ratio),
                      .cpu = median(c),
                      .cpuRatio = median(cpuRatio),
                      .rss = median(m)};
    }
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const Summary& base = summary[programs[i].baseline];
        summary[i].minRatio = summary[i].minMs / base.minMs;
        summary[i].rssRatio = static_cast<double>(summary[i].rss) / static_cast<double>(base.rss);
    }
    const char* display = std::getenv("DISPLAY");
    const double waiting = waitingCpuPercent(x, argv[2], display ? display : ":0");

    std::printf(
        "| program | start-up, median of %d (ms) | × baseline, median of the rounds | fastest (ms) | "
        "fastest × fastest | its CPU until painted (ms) | × baseline | peak RSS (MiB) | × baseline |\n",
        rounds);
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const Summary& s = summary[i];
        std::printf("| %s | %.1f | %.2f | %.1f | %.2f | %.1f | %.2f | %.1f | %.2f |\n",
                    programs[i].label.c_str(), s.ms, s.ratio, s.minMs, s.minRatio, s.cpu, s.cpuRatio,
                    static_cast<double>(s.rss) / 1024.0, s.rssRatio);
    }
    std::printf("\nCPU while a demonstration waits 5 s for a press (mornix): %.3f %% of one core\n\n",
                waiting);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        if (!programs[i].showsBoard || !programs[i].scale.empty())
            continue;
        verdict(programs[i].label + " start-up, median of the rounds,", summary[i].ratio, startupTarget,
                " × its baseline");
        verdict(programs[i].label + " peak memory", summary[i].rssRatio, memoryTarget, " × its baseline",
                Bound::AtMost);
    }
    verdict("mornix waiting for a press", waiting, waitingTargetPercent, " % of one core");
    for (std::size_t i = 0; i < programs.size(); ++i)
        if (!programs[i].scale.empty())
            verdict(programs[i].label + ", start-up, median of the rounds,", summary[i].ratio,
                    projectorTarget, " × a start at 1 ×");
    XCloseDisplay(x);
    return 0;
}
