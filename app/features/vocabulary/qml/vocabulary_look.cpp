/*
 * Derives the vocabulary screen's colours from one amber, the theme's teal and the caller's muted
 * colour. Most depend on the dark flag, and translucent ones pass through one helper that scales
 * alpha.
 */
#include "vocabulary_look.h"

#include "core/theme/app_colors.h"

namespace corvella {

namespace {

// Scales the alpha the colour already has instead of replacing it: 0.5 scaled by 0.4 gives 0.2.
QColor vocabularyWithAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

const QColor kVocabularyAmber = QColor::fromRgba(0xFFD97706);

} // namespace

QColor VocabularyLook::tooCommonBorder() { return vocabularyWithAlpha(kVocabularyAmber, 0.45); }

QColor VocabularyLook::warning(bool dark) { return AppColors::accentFg(kVocabularyAmber, dark); }

// Light mode uses a fixed, darker amber here instead of the theme's accent variant.
QColor VocabularyLook::noticeText(bool dark)
{
    return dark ? AppColors::accentFg(kVocabularyAmber, true) : QColor::fromRgba(0xFFB45309);
}

QColor VocabularyLook::noticeFill(bool dark) { return AppColors::accentBg(kVocabularyAmber, dark); }

QColor VocabularyLook::mutedNoteFill(const QColor &muted, bool dark)
{
    return vocabularyWithAlpha(muted, dark ? 0.14 : 0.08);
}

QColor VocabularyLook::remove(bool dark) { return QColor::fromRgba(dark ? 0xFFEF4444 : 0xFFB42318); }

QColor VocabularyLook::pillText(bool manual, const QColor &muted, bool dark)
{
    return manual ? muted : AppColors::teal(dark);
}

// Manual pills tint the same muted colour their text uses, the others the same teal, so text and
// fill must change together.
QColor VocabularyLook::pillFill(bool manual, const QColor &muted, bool dark)
{
    if (manual)
        return vocabularyWithAlpha(muted, dark ? 0.18 : 0.12);
    return vocabularyWithAlpha(AppColors::teal(dark), dark ? 0.16 : 0.10);
}

QColor VocabularyLook::skeletonBar(bool dark) { return QColor::fromRgba(dark ? 0xFF33414E : 0xFFE2E8EE); }

// Keeps 40% of the colour's own opacity, so an already translucent colour fades further.
QColor VocabularyLook::inert(const QColor &color) { return vocabularyWithAlpha(color, 0.4); }

} // namespace corvella
