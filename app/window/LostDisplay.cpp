// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/LostDisplay.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>

#include <cstdio>
#include <cstdlib>

namespace {
// How long input may hold the event loop back before Qt reads from the display again:
// well within the second in which the program ends once its display has gone.
constexpr qint64 readAgainAfterMs = 100;

// Posted to find out when the event loop comes round again.
const QEvent::Type mark = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

LostDisplay::LostDisplay()
{
    previous_ = qInstallMessageHandler(handle);
    QCoreApplication::instance()->installEventFilter(this);
}

LostDisplay::~LostDisplay()
{
    qInstallMessageHandler(previous_);
}

// Qt's word when its own reading finds the display gone, "The X11 connection broke
// (error 1). Did the X11 server die?", and when the X library's does, "The X11
// connection broke: I/O error (code 1)": the first, with the code of either.
QString LostDisplay::lineFor(const QString& message)
{
    static const QRegularExpression broke(
        QStringLiteral("^The X11 connection broke(?: \\(error (\\d+)\\)|: .* \\(code (\\d+)\\))"));
    const QRegularExpressionMatch m = broke.match(message);
    if (!m.hasMatch())
        return {};
    const QString code = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
    return QStringLiteral("The X11 connection broke (error %1). Did the X11 server die?").arg(code);
}

void LostDisplay::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (const QString line = lineFor(message); !line.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(line));
        std::fflush(nullptr);
        std::_Exit(1);
    }
    if (previous_)
        previous_(type, context, message);
}

bool LostDisplay::eventFilter(QObject* watched, QEvent* event)
{
    Q_UNUSED(watched);
    if (!event->isInputEvent())
        return false;
    if (!marked_) {
        marked_ = true;
        since_.start();
        QCoreApplication::postEvent(this, new QEvent(mark), Qt::LowEventPriority);
    } else if (since_.hasExpired(readAgainAfterMs)) {
        since_.start();
        // Only what is not input: the input waiting is taken in its order afterwards.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    return false;
}

void LostDisplay::customEvent(QEvent* event)
{
    if (event->type() == mark)
        marked_ = false;
}
