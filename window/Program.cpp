// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Program.h"

#include "window/Form1.h"
#include "window/LostDisplay.h"
#include "window/ScreenFit.h"
#include "window/StartupMessages.h"
#ifdef Q_OS_WIN
#include "window/WindowsScaling.h"
#endif

#include <QApplication>

#include <clocale>
#include <csignal>
#include <cstring>
#ifndef Q_OS_WIN
#include <langinfo.h>
#endif
#include <vector>

// The texts are Chinese, so character handling must be UTF-8. Where the environment's
// locale offers none (the "C" of a minimal system, a chroot or CI, or a locale that is
// not installed), the standard C.UTF-8 is chosen before Qt looks: Qt would choose it too,
// but say so on every start.
void chooseUtf8CharacterHandling()
{
#ifndef Q_OS_WIN // Qt speaks to Windows in UTF-16 whatever the locale: nothing to choose.
    const char* chosen = std::setlocale(LC_ALL, "");
    if (chosen && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    // LC_ALL overrides every category, and a locale that cannot be had leaves them all
    // at C: then C.UTF-8 for all of them, else for character handling alone.
    qputenv(!chosen || !qEnvironmentVariableIsEmpty("LC_ALL") ? "LC_ALL" : "LC_CTYPE", "C.UTF-8");
#endif
}

int runProgram(int argc, char* argv[], const Edition& edition, std::string_view contactEmail,
               const char* desktopId)
{
    chooseUtf8CharacterHandling();
#ifdef SIGPIPE
    // A write to an X server that has gone would end the program without a word; failed,
    // it is how Qt notices, and the program says so.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef Q_OS_WIN
    fitWindowsScalingToScreen(edition);
#endif
    StartupMessages startup;
    const std::vector<char*> arguments(argv, argv + argc + 1); // Qt takes its own out of argv
    const ScaleAsked scaleAsked = fitScaleFactorBeforeStart(edition);
    QApplication app(argc, argv);
    startup.release();
    fitScaleFactorToScreen(arguments.data(), edition, scaleAsked);
    const LostDisplay lostDisplay;
    QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopId));
    Form1 window(edition, contactEmail);
    return app.exec();
}
