/*
 * Works out the study views' colours for the light and dark themes, and the matrix that turns a
 * flashcard over. It keeps no state: each result follows from the arguments and fixed colours. The
 * tints mixed here take a higher alpha in the dark theme than in the light one.
 */
#include "features/study/study_look.h"

#include "core/theme/app_colors.h"

#include <cmath>
#include <numbers>

namespace corvella {

namespace {
// The colour is taken by value, so the caller's own keeps its alpha. a runs from 0, clear, to 1,
// opaque.
QColor studyAlpha(QColor color, double a)
{
    color.setAlphaF(float(a));
    return color;
}
} // namespace

QColor StudyLook::tileFill(bool dark, bool hasSet, const QColor &primary)
{
    if (hasSet)
        return studyAlpha(primary, dark ? 0.14 : 0.08);
    return dark ? studyAlpha(Qt::white, 0.03) : QColor(Qt::white);
}

QColor StudyLook::tileBorder(bool dark, bool hasSet, const QColor &primary)
{
    if (hasSet)
        return studyAlpha(primary, dark ? 0.40 : 0.30);
    return dark ? studyAlpha(Qt::white, 0.09) : QColor(0xE3, 0xEA, 0xF0);
}

QColor StudyLook::iconFill(bool dark, const QColor &accent)
{
    return studyAlpha(accent, dark ? 0.18 : 0.12);
}

QColor StudyLook::title(bool dark)
{
    return dark ? QColor(0xEE, 0xF3, 0xF7) : QColor(0x17, 0x28, 0x39);
}

QColor StudyLook::subtitle(bool dark)
{
    return dark ? QColor(0x8A, 0xA0, 0xB4) : QColor(0x5B, 0x70, 0x84);
}

QColor StudyLook::chevron(bool dark)
{
    return dark ? QColor(0x46, 0x5F, 0x78) : QColor(0x8A, 0xA0, 0xB4);
}

QColor StudyLook::wash(bool dark, const QColor &colour)
{
    return studyAlpha(colour, dark ? 0.22 : 0.08);
}

QColor StudyLook::answerFace(bool dark)
{
    return studyAlpha(flashcardsAccent(), dark ? 0.18 : 0.08);
}

QColor StudyLook::scoreFill(bool dark, const QColor &primary)
{
    return AppColors::accentBg(primary, dark);
}

QVariantList StudyLook::burstColours(const QColor &primary)
{
    return {primary, knewColour(), flashcardsAccent(), QColor(0xF1, 0x8A, 0x35), QColor(0xD9, 0x77, 0x06)};
}

QMatrix4x4 StudyLook::flipMatrix(double turn, double width, double height)
{
    // A turn of 1 is half a revolution: 0.5 shows the card edge-on, and at 1 its left and right
    // are swapped.
    const float angle = float(turn * std::numbers::pi);
    QMatrix4x4 perspective;
    // Depth feeds w, so that the edge coming towards the viewer draws larger.
    perspective(3, 2) = 0.0012f;
    QMatrix4x4 rotation(std::cos(angle), 0, std::sin(angle), 0, //
                        0, 1, 0, 0, //
                        -std::sin(angle), 0, std::cos(angle), 0, //
                        0, 0, 0, 1);
    QMatrix4x4 toCentre;
    toCentre.translate(float(width / 2), float(height / 2));
    QMatrix4x4 fromCentre;
    fromCentre.translate(float(-width / 2), float(-height / 2));
    // Applied from right to left: the centre goes to the origin, the card turns, depth sets w, and
    // the centre goes back. Without the shifts it would turn about its left edge. At turn 0.5 and
    // width 300, the right edge has depth -150, so w is 0.82 and it draws about 1.22 times as
    // tall.
    QMatrix4x4 turned = toCentre * perspective * rotation * fromCentre;
    // The scene is flat: a depth left on the corners would put them outside its clip range.
    turned.setRow(2, QVector4D(0, 0, 0, 0));
    return turned;
}

} // namespace corvella
