// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/StartupMessages.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifdef Q_OS_WIN
#include <filesystem>
#include <string>
#endif

#ifndef Q_OS_WIN
namespace {
// Platform plugins that Debian ships apart from Qt's own library, by the start of their
// names, and the package of each.
struct PluginPackage {
    const char* prefix;
    const char* package;
};
constexpr PluginPackage pluginPackages[] = {{"wayland", "qt6-wayland"}};

const char* packageOf(const QString& plugin)
{
    for (const PluginPackage& p : pluginPackages)
        if (plugin.startsWith(QLatin1String(p.prefix)))
            return p.package;
    return nullptr;
}
} // namespace
#endif

StartupMessages::StartupMessages()
{
    const std::lock_guard lock(lock_);
    active_ = this;
    previous_ = qInstallMessageHandler(handle);
}

StartupMessages::~StartupMessages()
{
    release();
}

void StartupMessages::release()
{
    QStringList held;
    {
        const std::lock_guard lock(lock_);
        if (active_ != this)
            return;
        qInstallMessageHandler(previous_);
        restored_ = previous_;
        active_ = nullptr;
        held.swap(held_);
    }
    for (const QString& line : std::as_const(held))
        std::fprintf(stderr, "%s\n", qPrintable(line));
}

void StartupMessages::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    std::unique_lock lock(lock_);
    if (!active_) {
        // Called as release() put the handling before back: handled as that handles it.
        const QtMessageHandler restored = restored_;
        lock.unlock();
        if (restored) {
            restored(type, context, message);
            return;
        }
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        if (type == QtFatalMsg)
            std::abort();
        return;
    }
    StartupMessages& self = *active_;
    if (type == QtFatalMsg)
        self.fail();
    // The platform plugins' words, and the Wayland plugin's uncategorised one on a
    // display it cannot open, only lead up to the fatal message or to the fallback
    // that worked.
    const bool platform = context.category && std::strncmp(context.category, "qt.qpa", 6) == 0;
    if (platform && self.missingPlugin_.isEmpty()) {
        static const QRegularExpression notFound(
            QStringLiteral("Could not find the Qt platform plugin \"([^\"]+)\""));
        if (const QRegularExpressionMatch m = notFound.match(message); m.hasMatch())
            self.missingPlugin_ = m.captured(1);
    }
    if (!platform && !message.startsWith(QLatin1String("Failed to create wl_display")))
        self.held_ << qFormatLogMessage(type, context, message);
}

#ifdef Q_OS_WIN
// The platform plugin is linked in and a desktop is always there: neither a display nor a
// package can be named.
void StartupMessages::fail() const
{
    const std::string program = std::filesystem::path(__argv[0]).stem().string();
    std::fprintf(stderr, "%s: Qt cannot start on this Windows desktop\n", program.c_str());
    std::fflush(stderr);
    std::_Exit(1);
}
#else
void StartupMessages::fail() const
{
    const char* program = program_invocation_short_name;
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (!missingPlugin_.isEmpty()) {
        if (const char* package = packageOf(missingPlugin_))
            std::fprintf(stderr,
                         "%s: Qt's platform plugin \"%s\" is not installed; Debian's %s supplies it\n",
                         program, qPrintable(missingPlugin_), package);
        else
            std::fprintf(stderr, "%s: Qt has no platform plugin \"%s\"\n", program,
                         qPrintable(missingPlugin_));
    } else if (display.isEmpty() && wayland.isEmpty()) {
        std::fprintf(
            stderr,
            "%s: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start it in a desktop session\n",
            program);
    } else {
        // Qt tries a Wayland display first, then an X display.
        const QByteArray both =
            wayland.isEmpty() || display.isEmpty() ? wayland + display : wayland + " or " + display;
        std::fprintf(stderr, "%s: cannot open the display %s\n", program, both.constData());
    }
    std::fflush(stderr);
    std::_Exit(1);
}
#endif
