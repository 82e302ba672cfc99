// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/Look.h"

#include "app/ControlTable.h"
#include "app/Edition.h"
#include "app/window/Convert.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {
// Qt's standard light palette, as it stands where no desktop theme overrides it: the
// face and the list boxes light, text and lines black, greyed text light grey.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal; // active and inactive
    QRgb disabled;
};
constexpr RoleColours designColours[] = {
    {QPalette::Window, 0xefefef, 0xefefef},
    {QPalette::WindowText, 0x000000, 0xbebebe},
    {QPalette::Base, 0xffffff, 0xefefef},
    {QPalette::AlternateBase, 0xf7f7f7, 0xf7f7f7},
    {QPalette::Text, 0x000000, 0xbebebe},
    {QPalette::Button, 0xefefef, 0xefefef},
    {QPalette::ButtonText, 0x000000, 0xbebebe},
    {QPalette::BrightText, 0xffffff, 0xffffff},
    {QPalette::Light, 0xffffff, 0xffffff},
    {QPalette::Midlight, 0xcacaca, 0xcacaca},
    {QPalette::Mid, 0xb8b8b8, 0xb8b8b8},
    {QPalette::Dark, 0x9f9f9f, 0xbebebe},
    {QPalette::Shadow, 0x767676, 0xb1b1b1},
    {QPalette::Highlight, 0x308cc6, 0x919191},
    {QPalette::HighlightedText, 0xffffff, 0xffffff},
    {QPalette::Link, 0x0000ff, 0x0000ff},
    {QPalette::LinkVisited, 0xff00ff, 0xff00ff},
    {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
    {QPalette::ToolTipText, 0x000000, 0x000000},
};

// The two design faces, and what stands in for each where a machine lacks it.
struct FaceChoice {
    const char* family;
    std::array<const char*, 4> substitutes;
    const char* package; // the Debian package of the stand-ins
};
#ifdef Q_OS_WIN
// Chinese Windows has both faces (as SimSun and YouYuan); Microsoft YaHei, on every Windows
// since 7, has the characters elsewhere. Debian's stand-ins come before it where a machine
// has them, as Wine does in the tests, so that the picture is the one on Linux.
constexpr FaceChoice designFaces[] = {
    {"宋体", {"SimSun", "NSimSun", "AR PL UMing CN", "Microsoft YaHei"}, nullptr},
    {"幼圆", {"YouYuan", "WenQuanYi Zen Hei", "Microsoft YaHei", "SimHei"}, nullptr},
};
#else
constexpr FaceChoice designFaces[] = {
    {"宋体", {"SimSun", "NSimSun", "AR PL UMing CN", "AR PL UMing TW"}, "fonts-arphic-uming"},
    {"幼圆",
     {"YouYuan", "WenQuanYi Zen Hei", "WenQuanYi Zen Hei Sharp", "WenQuanYi Micro Hei"},
     "fonts-wqy-zenhei"},
};
#endif
} // namespace

QIcon programIcon(const Edition& edition)
{
    // Each rendering the build embeds of the edition's picture, in a folder named by the
    // program; its size is read from the file.
    QIcon icon;
    const QDir renderings(QStringLiteral(":/icons/") + QString::fromUtf8(edition.windowCaption).toLower());
    for (const QString& file : renderings.entryList(QDir::Files))
        icon.addFile(renderings.filePath(file));
    return icon;
}

QPalette designPalette()
{
    QPalette palette;
    for (const RoleColours& c : designColours) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, c.role, QColor(c.normal));
        palette.setColor(QPalette::Disabled, c.role, QColor(c.disabled));
    }
    palette.setColor(QPalette::All, QPalette::PlaceholderText, QColor(0, 0, 0, 0x80));
    return palette;
}

// Registers the substitutes, then settles each design face once on the first one this
// machine has. Fonts then name an installed family directly, which spares the font
// database a fallback search for every font that is made.
QHash<QString, QString> chooseFaces()
{
    QHash<QString, QString> chosen;
    QStringList missing; // packages of the faces that nothing here stands in for
    const QStringList installed = QFontDatabase::families();
    for (const FaceChoice& face : designFaces) {
        const QString family = QString::fromUtf8(face.family);
        QStringList candidates;
        for (const char* s : face.substitutes)
            candidates << QString::fromUtf8(s);
        QFont::insertSubstitutions(family, candidates);
        candidates.prepend(family);
        const auto found =
            std::find_if(candidates.cbegin(), candidates.cend(), [&installed](const QString& c) {
                return installed.contains(c, Qt::CaseInsensitive);
            });
        chosen.insert(family, found != candidates.cend() ? *found : family);
        if (found == candidates.cend())
            missing << QString::fromUtf8(face.package);
    }
#ifdef Q_OS_WIN
    if (!missing.isEmpty())
        std::fprintf(stderr,
                     "%s: no Chinese font for the texts is installed; Windows' optional feature "
                     "\"Chinese (Simplified) Supplemental Fonts\" supplies them\n",
                     qPrintable(QCoreApplication::applicationName()));
#else
    if (!missing.isEmpty())
        std::fprintf(stderr, "%s: no Chinese font for the texts is installed; Debian's %s %s\n",
                     qPrintable(QCoreApplication::applicationName()), qPrintable(missing.join(" and ")),
                     missing.size() > 1 ? "supply them" : "supplies it");
#endif
    return chosen;
}

QFont makeFont(const FontSpec& wanted, const QHash<QString, QString>& faces)
{
    const QString family = qs(wanted.family);
    QFont font(faces.value(family, family));
    font.setPixelSize(pointsToPixels(wanted.points));
    font.setBold(wanted.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
