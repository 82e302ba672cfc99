// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Form1.h"

#include "app/AccessibleNames.h"
#include "app/DesignBottom.h"
#include "app/DesktopFrames.h"
#include "app/Edition.h"
#include "app/FormDesign.h"
#include "app/StandardControls.h"
#include "board/Drawing.h"
#include "controls/SideControls.h"
#include "dispatch/Events.h"
#include "moves/Keyboard.h"
#include "recursion/CallLog.h"
#include "window/AccessibleWidgets.h"
#include "window/Announcer.h"
#include "window/Convert.h"
#include "window/LogList.h"
#include "window/Look.h"
#include "window/OptionGroup.h"
#include "window/ScaledStyle.h"
#include "window/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {
QWidget* makeControl(ControlKind kind, QWidget* parent)
{
    switch (kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::List:
        return new LogList(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(parent);
    case ControlKind::Option:
        return new QRadioButton(parent);
    case ControlKind::Button:
        return new QPushButton(parent);
    }
    return nullptr;
}
} // namespace

Form1::Form1(const Edition& edition, std::string_view contactEmail)
    : scale_(designScaleOnScreen(edition)), state_(edition, *this, *this, *this, contactEmail),
      surface_(*this, scale_), end_(*this, [this] { formUnload(state_); })
{
    // The design's own colours whatever the desktop's scheme: the board's repairs are
    // black, so the poles must be black on the light face too.
    setPalette(designPalette());
    installAccessibleFactory();
    const QHash<QString, QString> faces = chooseFaces();
    setFont(makeFont(windowFont, faces, scale_));
    if (scale_ < 1) {
        // The marks of the check box and the option buttons, which the style draws at a
        // fixed size; at 1 × the style is left as it is.
        auto* style = new ScaledStyle(scale_);
        style->setParent(this);
        scaledStyle_ = style;
    }
    createControls(edition, faces);
    state_.controls.onClick = [this](Control c) { clickHandler(state_, c); };
    formLoad(state_);
    // Key preview: the window sees each keystroke where it arrives, on its own platform
    // window, before the focused control, and leaves it to that control, but for a held
    // key's repeats and release once the focus has moved on from the control that took
    // its press. A filter on that window, not on the application, runs after the
    // application's filters: under a screen reader Qt's bridge holds each keystroke back
    // there and sends it again once the screen reader has let it pass, so the keystroke
    // is seen once either way.
    windowHandle()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(&keyRepeat_);
}

Form1::~Form1()
{
    QCoreApplication::instance()->removeNativeEventFilter(&keyRepeat_);
    if (QWindow* w = windowHandle())
        w->removeEventFilter(this);
}

void Form1::createControls(const Edition& edition, const QHash<QString, QString>& faces)
{
    const auto placeOf = [this, &edition](const ControlDesign& d) {
        const Place& p = d.placeIn(edition.layout);
        return QRect(pixels(p.left), pixels(p.top), pixels(p.width), pixels(p.height));
    };
    // The disk-count buttons stand in a group of their own, just their size, where they
    // stand on the window.
    QRect diskCountsPlace;
    for (const ControlDesign& d : controlTable)
        if (d.kind == ControlKind::Option)
            diskCountsPlace |= placeOf(d);
    auto* diskCounts = new OptionGroup(qs(diskCountGroupName), this);
    diskCounts->setGeometry(diskCountsPlace);
    connect(diskCounts, &OptionGroup::arrowed, this, [this](QRadioButton* from, int step) {
        const auto at = std::find(controls_.begin(), controls_.end(), from);
        if (at != controls_.end())
            state_.controls.arrowed(static_cast<Control>(at - controls_.begin()), step);
    });
    for (const ControlDesign& d : controlTable) {
        const bool option = d.kind == ControlKind::Option;
        QWidget* w = makeControl(d.kind, option ? static_cast<QWidget*>(diskCounts) : this);
        controls_[static_cast<std::size_t>(d.id)] = w;
        w->setObjectName(qs(d.name()));
        w->setGeometry(placeOf(d).translated(option ? -diskCountsPlace.topLeft() : QPoint()));
        if (option)
            diskCounts->add(static_cast<QRadioButton*>(w));
        const FontSpec& font = d.fontIn(edition.layout);
        if (!font.family.empty())
            w->setFont(makeFont(font, faces, scale_));
        if (scaledStyle_ && (d.kind == ControlKind::CheckBox || d.kind == ControlKind::Option))
            w->setStyle(scaledStyle_);
        // A smaller font is taller for its size: the log's rows as tall as the design's,
        // scaled, so that a list holds as many lines as at 1 x.
        if (auto* list = qobject_cast<LogList*>(w); list && scale_ < 1)
            list->setRowHeight(
                std::max(1, static_cast<int>(QFontMetrics(makeFont(font, faces)).height() * scale_)));
        if (d.textColour != platformColour) {
            QPalette palette = w->palette();
            palette.setColor(QPalette::WindowText, toQColor(d.textColour));
            w->setPalette(palette);
        }
    }
    state_.controls.showAll();

    // A screen reader names each log by its heading; selecting an execution line shows
    // the call line that it finishes.
    for (const Control list : logLists)
        control(list)->setAccessibleName(qs(designOf(headingOf(list)).text));
    connect(
        static_cast<LogList*>(control(Control::List3)), &LogList::currentRowChanged, this, [this](int row) {
            const auto& executions = state_.controls.lines(Control::List3);
            if (row >= 0 && row < static_cast<int>(executions.size()))
                if (const int call = callRowSelectedBy(executions[static_cast<std::size_t>(row)]); call >= 0)
                    static_cast<LogList*>(control(Control::List2))->setCurrentRow(call);
        });

    board_ = new QWidget(this);
    board_->setObjectName(QStringLiteral("board"));
    board_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Focusable for a screen reader while a demonstration greys the controls; clicks
    // pass through it, and Tab passes it by.
    board_->setFocusPolicy(Qt::ClickFocus);
    board_->setGeometry(QRect(QPoint(0, pointPixels(poleTop)),
                              QPoint(pointPixels(baseLineEnd), pointPixels(boardBottom)) - QPoint(1, 1)));
    board_->setAccessibleDescription(qs(boardDescription));
    announcer_ = new Announcer(this);

    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(control(tabOrder[i - 1]), control(tabOrder[i]));

    // A click is its press, the change of value it makes and the click itself; a value
    // changed otherwise (a screen reader's toggle, an arrow key) is a change alone. Values
    // that StandardControls shows come back as changes it already holds.
    for (const ControlDesign& d : controlTable) {
        auto* button = qobject_cast<QAbstractButton*>(control(d.id));
        if (!button)
            continue;
        const Control id = d.id;
        StandardControls& controls = state_.controls;
        connect(button, &QAbstractButton::pressed, this, [&controls, id] { controls.pressed(id); });
        connect(button, &QAbstractButton::toggled, this,
                [&controls, id](bool on) { controls.changed(id, on); });
        connect(button, &QAbstractButton::clicked, this, [&controls, id] { controls.clicked(id); });
        if (d.kind == ControlKind::Option)
            button->installEventFilter(this); // its press and release shown with the window's next paint
    }
}

// ---- the window ----

void Form1::showCaption(std::string_view text)
{
    setWindowTitle(qs(text));
}

void Form1::showOuterSize(int widthTwips, int heightTwips)
{
    outerSize_ = QSize(pixels(widthTwips), pixels(heightTwips));
    applyOuterSize();
}

void Form1::applyOuterSize()
{
    appliedFrame_ = knownFrame();
    appliedSize_ = drawingArea(outerSize_, appliedFrame_);
    resize(appliedSize_);
}

// A Wayland compositor that draws the frame itself (KWin) does not tell the client how
// thick it is, and Qt's frame stays empty; an X window manager's frame arrives after the
// window is shown, and until then there is none.
std::optional<QSize> Form1::knownFrame() const
{
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isNull() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::nullopt;
    return frame;
}

// The design leaves some of the outer height to the frame: what lies below the lists in
// the taller window, below the pole numbers in Tarvel's. A thicker frame (Qt's own on
// Wayland, desktopFrame::qtOnWayland) would cut what the design shows: there the window
// grows by the difference instead. A frame that cannot be known is a compositor's own,
// KWin's title bar, in screen pixels at any enlargement, as a window manager's on X, so
// that the pole numbers keep the room under them that they have there, and no strip is
// added under the lists.
QSize Form1::drawingArea(const QSize& outer, const std::optional<QSize>& frame) const
{
    // What this outer height shows by design: the pole numbers, and the lists where they
    // are shown and it reaches them.
    const int designBottom = ::designBottom(
        state_.edition.layout, outer.height(), [this](Control c) { return !control(c)->isHidden(); }, scale_);
    const QSize kwinTitleBar(0, qRound(desktopFrame::kwinOnWayland / devicePixelRatioF()));
    const QSize client = outer - frame.value_or(kwinTitleBar);
    return {client.width() > 0 ? client.width() : width(), std::max(client.height(), designBottom)};
}

QPoint Form1::placement(const QRect& available, const QSize& outer)
{
    if (outer.width() > available.width() || outer.height() > available.height())
        return available.topLeft();
    return available.topLeft() +
           QPoint((available.width() - outer.width()) / 2, (available.height() - outer.height()) / 2);
}

// Placed with the frame known so far, so that the window is mapped in its place and
// not moved after it has been drawn.
void Form1::centre()
{
    if (const QScreen* s = screen()) {
        const QPoint frameOffset = pos() - frameGeometry().topLeft();
        move(placement(s->availableGeometry(), frameGeometry().size()) + frameOffset);
    }
}

void Form1::showWindow()
{
    centre();
    show();
    // Where the platform draws a frame, it is known only once the window exists.
    if (knownFrame() != appliedFrame_) {
        applyOuterSize();
        centre();
    }
}

// A size the user or the desktop gave the window stays its own: setting one side later
// keeps the other as it is now. The program's own sizes come back as applied, or at a
// fractional scale a logical pixel off.
void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QSize off = size() - appliedSize_;
    if (std::abs(off.width()) > 1 || std::abs(off.height()) > 1) {
        const QSize outer = frameGeometry().size();
        state_.window.resized(static_cast<int>(outer.width() / scale_ * twipsPerPixel),
                              static_cast<int>(outer.height() / scale_ * twipsPerPixel));
    }
}

// A window manager adds its frame after the window has been shown, moving the client
// area: the outer size is applied again, unless the user has resized the window since.
// At a fractional scale the size comes back rounded to whole screen pixels, a logical
// pixel off.
void Form1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    const QSize off = size() - appliedSize_;
    if (knownFrame() != appliedFrame_ && std::abs(off.width()) <= 1 && std::abs(off.height()) <= 1)
        applyOuterSize();
}

// ---- the retained surface ----

void Form1::line(PointF from, PointF to, Colour colour)
{
    surface_.line(from, to, colour);
}

void Form1::outline(PointF corner1, PointF corner2, Colour colour)
{
    surface_.outline(corner1, corner2, colour);
}

void Form1::filledBox(PointF corner1, PointF corner2, Colour colour)
{
    surface_.filledBox(corner1, corner2, colour);
}

void Form1::paintEvent(QPaintEvent* event)
{
    surface_.paint(event);
    // The icon once the window has been drawn: making it takes a few per cent of a start,
    // and a desktop shows an icon that comes later as well.
    if (!iconGiven_) {
        iconGiven_ = true;
        QTimer::singleShot(0, this, [this] { setWindowIcon(programIcon(state_.edition)); });
    }
}

// ---- controls ----

void Form1::describeBoard(std::string_view text)
{
    board_->setAccessibleName(qs(text));
}

void Form1::announce(std::string_view words)
{
    announcer_->say(qs(words));
}

void Form1::showText(Control c, std::string_view text)
{
    QWidget* w = control(c);
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(qs(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(qs(text));
}

void Form1::showWidth(Control c, int points)
{
    QWidget* w = control(c);
    w->resize(pointPixels(points), w->height());
}

void Form1::showVisible(Control c, bool visible)
{
    control(c)->setVisible(visible);
}

void Form1::showEnabled(Control c, bool enabled)
{
    control(c)->setEnabled(enabled);
}

void Form1::showChecked(Control c, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control(c)))
        button->setChecked(checked);
}

void Form1::showLineAdded(Control list, std::string_view text)
{
    static_cast<LogList*>(control(list))->addItem(qs(text));
}

void Form1::showLinesCleared(Control list)
{
    static_cast<LogList*>(control(list))->clear();
}

bool Form1::hasFocus(Control c) const
{
    return focusWidget() == control(c);
}

void Form1::focus(Control c)
{
    control(c)->setFocus(Qt::OtherFocusReason);
}

void Form1::focusBoard()
{
    board_->setFocus(Qt::OtherFocusReason);
}

void Form1::showAbout(std::string_view title, std::string_view text)
{
    QMessageBox box(QMessageBox::Information, qs(title), qs(text), QMessageBox::Ok, this);
    box.exec();
}

// ---- events ----

void Form1::pumpEvents()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Form1::terminate()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    // A disk-count button repaints itself and sends the window to the display at once on
    // a press and on a release, each waiting for the display's answer: under a flood of
    // clicks, each a reset, that and not the reset would hold the window behind the clicks.
    // Its look is shown with the window's next paint instead, the same picture.
    if (const QEvent::Type t = event->type();
        watched != windowHandle() && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease ||
                                      t == QEvent::MouseButtonDblClick)) {
        auto* button = static_cast<QWidget*>(watched);
        if (button->updatesEnabled()) {
            button->setUpdatesEnabled(false);
            const auto showLater = [button] { button->setUpdatesEnabled(true); };
            QMetaObject::invokeMethod(button, showLater, Qt::QueuedConnection);
        }
        return false;
    }
    // A window resized while it was not on the screen (iconified, on another desktop) is
    // shown again by Qt with what it drew before and black in the rest, whole where it was
    // made tiny: the whole window is drawn anew instead.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        if (const QSize before = std::exchange(shownSize_, size()); before.isValid() && before != size())
            update(); // not on the first showing, which Qt draws whole
        return false;
    }
    const bool press = event->type() == QEvent::KeyPress;
    if (watched != windowHandle() || (!press && event->type() != QEvent::KeyRelease))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Where the window sends the key: the control that has the focus.
    const QObject* focus = windowHandle()->focusObject();
    if (!press) {
        keyRepeat_.released(*key);
        return !keyRepeat_.reaches(*key, focus);
    }
    const Keystroke stroke = keyRepeat_.pressed(*key, focus);
    const QString text = key->text();
    if (!text.isEmpty())
        keyPress(state_, text.toUcs4().constFirst(), stroke);
    return stroke == Keystroke::Repeat && !keyRepeat_.reaches(*key, focus);
}

// Clicks on the window itself (and on the labels, which pass them on); a tap arrives
// here as a click, synthesised by Qt.
void Form1::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position() / (pixelsPerPoint * scale_);
    boardClick(state_, {static_cast<float>(at.x()), static_cast<float>(at.y())});
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    formUnload(state_);
}
