// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The platform's style with the check box's and the option buttons' marks, and the room
// beside them, at the program's own scale below 1 (app/Units.h): the style draws them at a
// fixed size, which at a smaller scale would leave too little of their texts' room.
class ScaledStyle : public QProxyStyle {
public:
    explicit ScaledStyle(double scale) : scale_(scale) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    double scale_;
};
