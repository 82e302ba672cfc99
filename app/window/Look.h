// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPalette>
#include <QString>

struct Edition;
struct FontSpec;

// The design's look whatever the desktop: its colours and its two faces.

// Every role set, so that a desktop's scheme can change none of them.
QPalette designPalette();

// Each design face ("宋体", "幼圆") mapped to the family that stands for it on this
// machine, the real face first. Says in one line which Debian packages to install
// where neither the face nor a stand-in is there.
QHash<QString, QString> chooseFaces();

// The edition's menu entry's icon, for the window's title bar and the desktop's task list.
QIcon programIcon(const Edition& edition);

// A font of the design, in pixels at 96 dpi at the program's own scale (app/Units.h), on
// the family chosen for its face.
QFont makeFont(const FontSpec& wanted, const QHash<QString, QString>& faces, double scale = 1);
