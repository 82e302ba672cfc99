// SPDX-FileCopyrightText: 2026 The Tarvel and Mornix developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/Look.h"

#include "app/Edition.h"
#include "app/FormDesign.h"
#include "app/Palette.h"
#include "window/Convert.h"
#include "window/DesignFaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {
// Every role of the design by its name in Qt's palette: a role added to one and not here is
// a compiler's warning (-Wswitch).
constexpr QPalette::ColorRole qtRole(ColourRole role)
{
    using R = ColourRole;
    switch (role) {
    case R::WindowText:
        return QPalette::WindowText;
    case R::Button:
        return QPalette::Button;
    case R::Light:
        return QPalette::Light;
    case R::Midlight:
        return QPalette::Midlight;
    case R::Dark:
        return QPalette::Dark;
    case R::Mid:
        return QPalette::Mid;
    case R::Text:
        return QPalette::Text;
    case R::BrightText:
        return QPalette::BrightText;
    case R::ButtonText:
        return QPalette::ButtonText;
    case R::Base:
        return QPalette::Base;
    case R::Window:
        return QPalette::Window;
    case R::Shadow:
        return QPalette::Shadow;
    case R::Highlight:
        return QPalette::Highlight;
    case R::HighlightedText:
        return QPalette::HighlightedText;
    case R::Link:
        return QPalette::Link;
    case R::LinkVisited:
        return QPalette::LinkVisited;
    case R::AlternateBase:
        return QPalette::AlternateBase;
    case R::ToolTipBase:
        return QPalette::ToolTipBase;
    case R::ToolTipText:
        return QPalette::ToolTipText;
    }
    return QPalette::NoRole;
}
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
        const QPalette::ColorRole role = qtRole(c.role);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, QColor(c.normal));
        palette.setColor(QPalette::Disabled, role, QColor(c.disabled));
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
        // The database lists each family by one name, in the locale's language where the
        // face has one (WenQuanYi Zen Hei is 文泉驿正黑 under zh_CN), and knows it by its
        // other names too: asked whether it scales smoothly, it looks among those, in
        // memory, as Qt does when it loads the font (each face and stand-in is an outline
        // face). hasFamily() asks fontconfig to resolve the name, about 0.2 ms a name, a
        // few per cent of a start under zh_CN: it is asked last, where neither finds one.
        const auto first = [&candidates](auto has) {
            return std::find_if(candidates.cbegin(), candidates.cend(), has);
        };
        auto found =
            first([&installed](const QString& c) { return installed.contains(c, Qt::CaseInsensitive); });
        if (found == candidates.cend())
            found = first([](const QString& c) { return QFontDatabase::isSmoothlyScalable(c); });
        if (found == candidates.cend())
            found = first([](const QString& c) { return QFontDatabase::hasFamily(c); });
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

QFont makeFont(const FontSpec& wanted, const QHash<QString, QString>& faces, double scale)
{
    const QString family = qs(wanted.family);
    QFont font(faces.value(family, family));
    font.setPixelSize(fontPixels(wanted.points, scale));
    font.setBold(wanted.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
