/*
 * Answers the tour's look from fixed tables: colours by theme, text measures by language and
 * window width, and node positions by card width. The functions keep no state, so a caller passes
 * the theme, language or width each time and must ask again when it changes. A few named teals are
 * shared by many answers, while the remaining shades stand where they are used.
 */
#include "features/tour/qml/tour_look.h"

#include "features/tour/tour_map_geometry.h"

namespace corvella {

namespace {

// QColor's constructor from a QRgb ignores the top byte and makes an opaque colour, so changing
// the FF here has no effect. Transparency has to go through withAlpha().
const QColor kTeal(0xFF1A7278);
const QColor kTealLight(0xFF2E8C92);
const QColor kAqua(0xFF5FD4DA);
const QColor kAquaDeep(0xFF36B7B9);
const QColor kNavy(0xFF0E2238);

// Works on its own copy, so the shared constants keep their full opacity.
QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

QColor surface(bool dark)
{
    return dark ? QColor(0xFF172839) : QColor(Qt::white);
}

} // namespace

QColor TourLook::chipFill(int position, bool dark)
{
    // Chips before and after the current one share the same fill; their border and icon tell them
    // apart.
    return position == 0 ? kTeal : surface(dark);
}

QColor TourLook::chipBorder(int position, bool dark)
{
    if (position == 0)
        return kTeal;
    // Any negative position counts as before the current story, and any positive one falls through
    // to the neutral border.
    if (position < 0)
        return kAqua;
    return dark ? QColor(0xFF2F4760) : QColor(0xFFE3EAF0);
}

QColor TourLook::chipIcon(int position, bool dark)
{
    if (position == 0)
        return Qt::white;
    if (position < 0)
        return kAquaDeep;
    return dark ? kAqua : kTeal;
}

QColor TourLook::chipRun() { return kTeal; }
QColor TourLook::chipRest() { return kTealLight; }

QColor TourLook::stageStart(bool dark) { return dark ? QColor(0xFF113F47) : QColor(0xFFE6F7F7); }
QColor TourLook::stageEnd(bool dark) { return dark ? QColor(0xFF0B2630) : QColor(0xFFC8ECEC); }

QColor TourLook::cardFill(bool dark) { return dark ? QColor(0xFF13212F) : QColor(Qt::white); }
QColor TourLook::accentBorder(bool dark) { return dark ? QColor(0xFF245A60) : QColor(0xFFA7EAEB); }
// Same as accentBorder() in the dark theme; the two differ only in the light one.
QColor TourLook::cardBorder(bool dark) { return dark ? QColor(0xFF245A60) : QColor(0xFFE3EAF0); }
QColor TourLook::pillBorder(bool dark) { return dark ? QColor(0xFF2F4760) : QColor(0xFFE3EAF0); }
QColor TourLook::strongText(bool dark) { return dark ? QColor(Qt::white) : kNavy; }
QColor TourLook::mutedText(bool dark) { return dark ? QColor(0xFFA6B8C9) : QColor(0xFF465F78); }
QColor TourLook::accentText(bool dark) { return dark ? kAqua : kTeal; }
QColor TourLook::whereChipFill(bool dark) { return dark ? withAlpha(kAqua, 0.12) : withAlpha(Qt::white, 0.8); }
QColor TourLook::tint() { return withAlpha(kAqua, 0.12); }
QColor TourLook::dots(bool dark) { return dark ? QColor(0xFF239196) : kAqua; }
QColor TourLook::liftShadow() { return withAlpha(kNavy, 0.10); }
QColor TourLook::glowRing() { return withAlpha(kAquaDeep, 0.22); }
QColor TourLook::glowShadow() { return withAlpha(kTeal, 0.30); }
QColor TourLook::wave() { return kAquaDeep; }
QColor TourLook::done() { return QColor(0xFF16A34A); }
QColor TourLook::tealTop() { return QColor(0xFF23949A); }
QColor TourLook::tealBottom() { return kTeal; }

QVariantList TourLook::flagStripes(const QString &country)
{
    const auto stripe = [](QRgb colour, int share) {
        // Unlike the QColor constructor, fromRgba() does read the top byte, so the stripe values
        // need their FF to be opaque.
        return QVariantMap{{QStringLiteral("color"), QColor::fromRgba(colour)}, {QStringLiteral("share"), share}};
    };
    if (country == QLatin1String("th")) {
        const QRgb red = 0xFFA51931;
        const QRgb white = 0xFFF4F5F8;
        // The shares add up to 1 + 1 + 2 + 1 + 1 = 6, so the middle stripe takes 2/6, a third of
        // the height.
        return {stripe(red, 1), stripe(white, 1), stripe(0xFF2D2A4A, 2), stripe(white, 1), stripe(red, 1)};
    }
    // Every code other than "th", an empty one included, gets these three equal stripes.
    return {stripe(0xFFFECB00, 1), stripe(0xFF34B233, 1), stripe(0xFFEA2839, 1)};
}

double TourLook::lineHeight(bool burmese)
{
    return burmese ? 1.6 : 1.4;
}

double TourLook::quoteLineHeight(bool burmese)
{
    return burmese ? 1.6 : 1.45;
}

int TourLook::titleSize(bool wide, bool burmese)
{
    // Burmese letters stand taller and wider: a size smaller keeps the title to the same lines.
    if (wide)
        return burmese ? 30 : 34;
    return burmese ? 22 : 27;
}

// The smaller Burmese title still gets taller lines: on a wide window 30 × 1.5 = 45, against 34 ×
// 1.18 = 40.12.
double TourLook::titleLineHeight(bool burmese) { return burmese ? 1.5 : 1.18; }
double TourLook::titleLetterSpacing(bool burmese) { return burmese ? 0 : -0.4; }

int TourLook::textSize(bool wide, bool burmese)
{
    if (wide)
        return burmese ? 17 : 18;
    return burmese ? 15 : 16;
}

// On a wide window this gives 17 × 1.65 = 28.05 for Burmese and 18 × 1.5 = 27 otherwise.
double TourLook::textLineHeight(bool burmese) { return burmese ? 1.65 : 1.5; }

QColor TourLook::branchText(int branch, bool dark)
{
    switch (branch) {
    case 0: return dark ? QColor(0xFF7FD6DA) : kTeal;
    case 1: return dark ? QColor(0xFFF7B27A) : QColor(0xFFB54708);
    // Any index other than 0 and 1 takes this pair; branchFill() splits the same way, so text and
    // fill stay matched.
    default: return dark ? QColor(0xFFB4AAF5) : QColor(0xFF5B4BC4);
    }
}

QColor TourLook::branchFill(int branch, bool dark)
{
    switch (branch) {
    case 0: return dark ? QColor(0xFF16404A) : QColor(0xFFE3F3F4);
    case 1: return dark ? QColor(0xFF3A2717) : QColor(0xFFFFF2E7);
    default: return dark ? QColor(0xFF2A2550) : QColor(0xFFEFEDFC);
    }
}

QPointF TourLook::mapCentre(double cardWidth)
{
    // BranchPainter uses the same geometry, so nodes and lines meet only when the card width
    // passed here equals the painter's width.
    return tourMapGeometry(cardWidth).centre;
}

QPointF TourLook::mapBranch(double cardWidth, int branch)
{
    // value() returns a default-constructed branch for an index out of range instead of failing.
    return tourMapGeometry(cardWidth).branches.value(branch).point;
}

QPointF TourLook::mapLeaf(double cardWidth, int branch, int leaf)
{
    // A leaf index past the end gives QPointF(), the point (0, 0).
    return tourMapGeometry(cardWidth).branches.value(branch).leaves.value(leaf);
}

} // namespace corvella
