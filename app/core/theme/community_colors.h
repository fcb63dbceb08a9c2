#pragma once

#include <QColor>
#include <QObject>

namespace corvella {

// The colours the community and learning views share, by the look: `AppTheme.community.ok`.
struct CommunityColors
{
    Q_GADGET
    Q_PROPERTY(QColor ok MEMBER ok CONSTANT)
    Q_PROPERTY(QColor warn MEMBER warn CONSTANT)
    Q_PROPERTY(QColor err MEMBER err CONSTANT)
    Q_PROPERTY(QColor card MEMBER card CONSTANT)
    Q_PROPERTY(QColor cardBorder MEMBER cardBorder CONSTANT)
    Q_PROPERTY(QColor placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(QColor bodyText MEMBER bodyText CONSTANT)
    Q_PROPERTY(QColor accent MEMBER accent CONSTANT)
    Q_PROPERTY(QColor muted MEMBER muted CONSTANT)
    Q_PROPERTY(QColor codeFill MEMBER codeFill CONSTANT)
    Q_PROPERTY(QColor codeInk MEMBER codeInk CONSTANT)
    Q_PROPERTY(QColor ctaFill MEMBER ctaFill CONSTANT)
    Q_PROPERTY(QColor ctaInk MEMBER ctaInk CONSTANT)
    Q_PROPERTY(QColor documentBand MEMBER documentBand CONSTANT)
    Q_PROPERTY(QColor mediaFill MEMBER mediaFill CONSTANT)
    Q_PROPERTY(QColor badgeFill MEMBER badgeFill CONSTANT)
    Q_PROPERTY(QColor badgeInk MEMBER badgeInk CONSTANT)
    Q_PROPERTY(QColor playDisc MEMBER playDisc CONSTANT)
    Q_PROPERTY(QColor playGlyph MEMBER playGlyph CONSTANT)
    Q_PROPERTY(double calloutTint MEMBER calloutTint CONSTANT)
public:
    // Success (the accepted answer, "tip" callouts), warning (the pinned badge, the stale notice, "warn"
    // callouts) and error (deleting, form errors); lifted towards white in the dark look.
    QColor ok, warn, err;
    // Thread, guide and reply cards: the fill and its one-point border.
    QColor card, cardBorder;
    // The blocks of a loading skeleton.
    QColor placeholder;
    // Text of content blocks other than headings and code, and the accent of links, quotes and callouts.
    QColor bodyText, accent;
    // Citations, captions and meta lines.
    QColor muted;
    // Code blocks are dark in both looks.
    QColor codeFill, codeInk;
    // Call-to-action buttons, the same in both looks.
    QColor ctaFill, ctaInk;
    // The red band along the bottom of a document's thumbnail.
    QColor documentBand;
    // What stands in for a missing or loading video still.
    QColor mediaFill;
    // Labels laid over a video, and its play disc.
    QColor badgeFill, badgeInk, playDisc, playGlyph;
    // How strongly a callout's box takes its variant colour.
    double calloutTint = 0;

    static CommunityColors light();
    static CommunityColors dark();
};

} // namespace corvella
