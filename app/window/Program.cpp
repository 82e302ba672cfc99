#include "app/window/Program.h"

#include "app/window/Form1.h"

#include <QApplication>
#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// While the application is made: Qt ends the process through a fatal message when it
// cannot open a display. That becomes one plain line and status 1; the platform
// plugin's own warnings, which only lead up to it, are left out.
void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            std::fprintf(stderr,
                         "%s: no display: neither DISPLAY nor WAYLAND_DISPLAY is set; start it in a "
                         "desktop session\n",
                         program_invocation_short_name);
        else
            std::fprintf(stderr, "%s: cannot open the display %s\n", program_invocation_short_name,
                         display.isEmpty() ? qgetenv("WAYLAND_DISPLAY").constData() : display.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (context.category && std::strncmp(context.category, "qt.qpa", 6) == 0)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
} // namespace

int runProgram(int argc, char* argv[], const Edition& edition, std::string_view contactEmail,
               const char* desktopId)
{
    qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    QGuiApplication::setDesktopFileName(QString::fromUtf8(desktopId));
    Form1 window(edition, contactEmail);
    return app.exec();
}
