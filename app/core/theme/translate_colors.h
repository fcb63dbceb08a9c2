#pragma once

#include <QColor>
#include <QObject>

namespace corvella {

// The colours every conversation-translation view shares, by the look. The accent and the grip keep their
// value in both looks: check and radio marks, the switch track, the primary start card, filled buttons and
// the full-screen translation are teal on light and dark alike.
struct TranslateColors
{
    Q_GADGET
    Q_PROPERTY(QColor muted MEMBER muted CONSTANT)
    Q_PROPERTY(QColor soft MEMBER soft CONSTANT)
    Q_PROPERTY(QColor line MEMBER line CONSTANT)
    Q_PROPERTY(QColor link MEMBER link CONSTANT)
    Q_PROPERTY(QColor tealTile MEMBER tealTile CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor onAccent MEMBER onAccent CONSTANT)
    Q_PROPERTY(QColor grip MEMBER grip CONSTANT)
    Q_PROPERTY(QColor danger MEMBER danger CONSTANT)
    Q_PROPERTY(QColor onAccentTile MEMBER onAccentTile CONSTANT)
    Q_PROPERTY(QColor onAccentMuted MEMBER onAccentMuted CONSTANT)
    Q_PROPERTY(QColor onAccentSubtle MEMBER onAccentSubtle CONSTANT)
    Q_PROPERTY(QColor onAccentDisabled MEMBER onAccentDisabled CONSTANT)
public:
    // Secondary text, section labels, hint icons, chevrons.
    QColor muted;
    // Soft panels and backgrounds.
    QColor soft;
    // Borders of secondary cards and bubbles.
    QColor line;
    // Accent icons and links.
    QColor link;
    // Icon tiles of secondary cards.
    QColor tealTile;
    // Card and bubble backgrounds, and their primary text.
    QColor card, ink;
    QColor accent, onAccent;
    // The bar at the top of a translate sheet.
    QColor grip;
    // What a delete swipe reveals.
    QColor danger;
    // White on the accent: icon tiles and round buttons (16 %), secondary lines (75 %), sub-lines and chevrons
    // of the primary card (80 %), and a white button that cannot be pressed now (85 %).
    QColor onAccentTile, onAccentMuted, onAccentSubtle, onAccentDisabled;

    static TranslateColors light();
    static TranslateColors dark();
};

} // namespace corvella
