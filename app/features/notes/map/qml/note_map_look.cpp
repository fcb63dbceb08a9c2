/*
 * Answers the map's colour and icon questions for QML from fixed values, with no state and no link
 * to the current theme: the caller passes the brightness in. Colours are written as alpha, red,
 * green, blue and go through fromRgba, which keeps the alpha that a few translucent ones need.
 * Kinds are matched by name, and an unknown name falls back to a neutral colour and no icon.
 */
#include "features/notes/map/qml/note_map_look.h"

#include <QHash>

namespace corvella {

QColor NoteMapLook::page(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF0A1420 : 0xFFF4F8FA);
}

QColor NoteMapLook::dots(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF1F3243 : 0xFFD3DEE6);
}

QColor NoteMapLook::link(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF2F4760 : 0xFFCEDAE5);
}

QColor NoteMapLook::kind(const QString &kindName, bool dark)
{
    if (kindName == QLatin1String("decision"))
        return QColor::fromRgba(dark ? 0xFF059669 : 0xFF047857);
    if (kindName == QLatin1String("action"))
        return QColor::fromRgba(dark ? 0xFFD97706 : 0xFFB45309);
    // This one colour serves both brightnesses, so dark is not consulted.
    if (kindName == QLatin1String("question"))
        return QColor::fromRgba(0xFF8B5CF6);
    // Key points, takeaways, questions with answers, quotes and unknown names end up here. A kind
    // given its own colour above also has to be added to kindHasColour.
    return QColor::fromRgba(dark ? 0xFF3C5872 : 0xFFCEDAE5);
}

QString NoteMapLook::kindIcon(const QString &kindName)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("decision"), QStringLiteral("check-circle")}, {QStringLiteral("action"), QStringLiteral("checklist")},
        {QStringLiteral("question"), QStringLiteral("question")}, {QStringLiteral("keyPoint"), QStringLiteral("lightbulb")},
        {QStringLiteral("takeaway"), QStringLiteral("flag")}, {QStringLiteral("qa"), QStringLiteral("qa")},
        {QStringLiteral("quote"), QStringLiteral("quote")},
    };
    const QString name = icons.value(kindName);
    // An unknown kind gives an empty string instead of a URL to an icon that does not exist.
    return name.isEmpty() ? QString() : QStringLiteral("qrc:/qt/qml/Corvella/NoteMap/icons/") + name + QStringLiteral(".svg");
}

bool NoteMapLook::kindHasColour(const QString &kindName)
{
    return kindName == QLatin1String("decision") || kindName == QLatin1String("action")
        || kindName == QLatin1String("question");
}

QColor NoteMapLook::rootFill(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF16353C : 0xFFE1F6F6);
}

QColor NoteMapLook::rootBorder(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF2B6B70 : 0xFFB5E3E4);
}

QColor NoteMapLook::rootTitle(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF7FD6D8 : 0xFF1A7278);
}

QColor NoteMapLook::cardBorder(bool dark, bool leaf)
{
    // In the dark theme hubs and leaves share one border; the leaf flag matters in the light theme
    // alone.
    if (dark)
        return QColor::fromRgba(0xFF2F4760);
    return QColor::fromRgba(leaf ? 0xFFE3EAF0 : 0xFFCEDAE5);
}

QColor NoteMapLook::hitBorder()
{
    return QColor::fromRgba(0xFFD97706);
}

QColor NoteMapLook::selectedBorder()
{
    return QColor::fromRgba(0xFF1A7278);
}

QColor NoteMapLook::overviewMark()
{
    return QColor::fromRgba(0xFF36B7B9);
}

QColor NoteMapLook::overviewFrame(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF5FD4DA : 0xFF1A7278);
}

QColor NoteMapLook::overviewBox(bool dark)
{
    // The leading 0x66 is 102 of 255, about 40 percent opaque, so overlapping boxes show through
    // one another.
    return QColor::fromRgba(dark ? 0x665F7A94 : 0x66465F78);
}

QColor NoteMapLook::toastFill(bool dark)
{
    // The toast inverts the theme: a pale fill on dark and a dark fill on light, so toastText has
    // to flip with it.
    return QColor::fromRgba(dark ? 0xFFE8EEF3 : 0xFF1B2833);
}

QColor NoteMapLook::toastText(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF0A1420 : 0xFFFFFFFF);
}

QColor NoteMapLook::scrim()
{
    // Black at 0x61, which is 97 of 255 or about 38 percent, dims what lies beneath without
    // covering it.
    return QColor::fromRgba(0x61000000);
}

QColor NoteMapLook::constellationBorder(bool dark, bool selected, bool hit, bool focus)
{
    // The order of the tests is the priority: a card that is both selected and a hit gets the
    // selected border.
    if (selected)
        return QColor::fromRgba(0xFF1A7278);
    if (hit)
        return QColor::fromRgba(0xFFD97706);
    if (focus)
        return QColor::fromRgba(0xFF36B7B9);
    return QColor::fromRgba(dark ? 0xFF2F4760 : 0xFFCEDAE5);
}

QColor NoteMapLook::constellationFocusFill(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF16353C : 0xFFE1F6F6);
}

QColor NoteMapLook::constellationLine(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF3C5872 : 0xFFCEDAE5);
}

QColor NoteMapLook::constellationAccent(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF7FD6D8 : 0xFF1A7278);
}

} // namespace corvella
