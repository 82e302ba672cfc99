// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/ControlView.h"
#include "app/FormDesign.h"
#include "app/FormState.h"
#include "app/Toolkit.h"
#include "app/Units.h"
#include "app/WindowView.h"
#include "window/KeyRepeat.h"
#include "window/Surface.h"
#include "window/WindowEnd.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <string_view>

class Announcer;
struct Edition;

// The program's one window: its controls, its retained drawing surface, and the
// toolkit operations that the behaviour calls.
class Form1 : public QWidget, public Toolkit, public WindowView, public ControlView {
    Q_OBJECT

public:
    Form1(const Edition& edition, std::string_view contactEmail);
    ~Form1() override;

    FormState& state() { return state_; }
    QWidget* control(Control c) const { return controls_[static_cast<std::size_t>(c)]; }
    // Where the window's outer top-left goes: centred where it fits the screen's
    // available area, else at that area's top-left, so that the title bar and every
    // control can be reached (a projector's scale may make it larger than the screen).
    static QPoint placement(const QRect& available, const QSize& outer);
    // The client area for an outer size under a frame of the given thickness (both
    // sides added): the outer size less the frame, but never shorter than the design
    // that this outer height shows, down to the pole numbers or the lists. A frame that
    // cannot be known is taken to be a compositor's title bar, as thick as KWin's.
    QSize drawingArea(const QSize& outer, const std::optional<QSize>& frame) const;
    // The frame's thickness, both sides added, where the platform tells it.
    std::optional<QSize> knownFrame() const;
    double scale() const { return scale_; }
    // The retained picture, in device pixels (its own ratio is 1).
    const QImage& surface() const { return surface_.image(); }

    void showCaption(std::string_view text) override;
    void showOuterSize(int widthTwips, int heightTwips) override;
    void showWindow() override;

    void line(PointF from, PointF to, Colour colour) override;
    void outline(PointF corner1, PointF corner2, Colour colour) override;
    void filledBox(PointF corner1, PointF corner2, Colour colour) override;

    void describeBoard(std::string_view text) override;
    // The board as a screen reader sees it: one object over the picture, named by the
    // disks on each pole; it takes no clicks.
    QWidget* boardObject() const { return board_; }
    void announce(std::string_view words) override;

    void showText(Control control, std::string_view text) override;
    void showWidth(Control control, int points) override;
    void showVisible(Control control, bool visible) override;
    void showEnabled(Control control, bool enabled) override;
    void showChecked(Control control, bool checked) override;
    void showLineAdded(Control list, std::string_view text) override;
    void showLinesCleared(Control list) override;
    bool hasFocus(Control control) const override;
    void focus(Control control) override;
    void focusBoard() override;

    void showAbout(std::string_view title, std::string_view text) override;
    void pumpEvents() override;
    [[noreturn]] void terminate() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls(const Edition& edition, const QHash<QString, QString>& faces);
    // A length of the design in the window's pixels.
    int pixels(int twips) const { return twipsToPixels(twips, scale_); }
    int pointPixels(double points) const { return pointsToPixels(points, scale_); }
    void applyOuterSize();
    void centre();

    // The program's own scale (app/Units.h), 1 but on a screen smaller than the design; the
    // window's places and sizes, its fonts, the board and the clicks on it all follow it.
    const double scale_;
    FormState state_;
    std::array<QWidget*, controlCount> controls_{};
    QWidget* board_ = nullptr;
    Announcer* announcer_ = nullptr;
    QStyle* scaledStyle_ = nullptr; // the check box's and option buttons', below 1 ×
    Surface surface_;
    KeyRepeat keyRepeat_;
    WindowEnd end_;   // a close request, or the window destroyed, as X tells of it: the close
    QSize outerSize_; // logical pixels, frame included
    std::optional<QSize> appliedFrame_; // the frame that outerSize_ was last applied with
    QSize appliedSize_;                 // the client size it gave
    bool iconGiven_ = false;
    QSize shownSize_; // the size the window had when it was last shown on the screen
};
