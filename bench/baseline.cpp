// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The least any Qt program showing what a program shows first can cost: a bare window of
// its size with the same kinds of standard controls (labels, radio buttons, check boxes,
// list boxes, a button), at the same places, with the same texts in the same faces and
// sizes, read from the programs' own design tables. No behaviour: nothing is connected,
// no board is drawn, no face is looked for (Debian's stand-ins are named outright).
// Usage: bench_baseline tarvel|mornix
#include "app/Edition.h"
#include "app/FormDesign.h"
#include "app/Units.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cstring>
#include <string_view>

namespace {

QString qs(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont face(const FontSpec& wanted)
{
    QFont font(QString::fromUtf8(wanted.family == "宋体" ? "AR PL UMing CN" : "WenQuanYi Zen Hei"));
    font.setPixelSize(pointsToPixels(wanted.points));
    font.setBold(wanted.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// The texts as the program shows them after start-up.
std::string_view shownText(const ControlDesign& d, const Edition& e)
{
    switch (d.id) {
    case Control::Label1:
        return e.hintLine1;
    case Control::Label5:
        return e.hintLine2;
    default:
        return d.text;
    }
}

QWidget* makeControl(const ControlDesign& d, const Edition& e, QWidget* parent)
{
    const QString text = qs(shownText(d, e));
    switch (d.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    }
    case ControlKind::List:
        return new QListWidget(parent);
    case ControlKind::CheckBox:
        return new QCheckBox(text, parent);
    case ControlKind::Option:
        return new QRadioButton(text, parent);
    case ControlKind::Button:
        return new QPushButton(text, parent);
    }
    return nullptr;
}
} // namespace

int main(int argc, char* argv[])
{
    const Edition& edition = argc > 1 && std::strcmp(argv[1], "tarvel") == 0 ? tarvelEdition : mornixEdition;
    QApplication app(argc, argv);
    QWidget window;
    window.setFont(face(windowFont));
    window.resize(twipsToPixels(windowWidth), twipsToPixels(edition.startHeight));
    std::array<QWidget*, controlCount> controls{};
    for (const ControlDesign& d : controlTable) {
        QWidget* w = controls[static_cast<std::size_t>(d.id)] = makeControl(d, edition, &window);
        const Place& p = d.placeIn(edition.layout);
        const int width =
            d.id == Control::Label5 ? pointsToPixels(edition.hintLine2Width) : twipsToPixels(p.width);
        w->setGeometry(twipsToPixels(p.left), twipsToPixels(p.top), width, twipsToPixels(p.height));
        if (const FontSpec& font = d.fontIn(edition.layout); !font.family.empty())
            w->setFont(face(font));
        const bool list = d.kind == ControlKind::List;
        w->setVisible(list ? edition.logsShownAtStart : visibleAtDesign(d.id, edition));
    }
    const auto button = [&controls](Control c) {
        return static_cast<QAbstractButton*>(controls[static_cast<std::size_t>(c)]);
    };
    button(Control::Option4)->setChecked(true);
    button(Control::Check2)->setChecked(edition.infoToggleChecked);
    window.show();
    return app.exec();
}
