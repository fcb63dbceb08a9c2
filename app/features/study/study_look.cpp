#include "features/study/study_look.h"

namespace corvella {

namespace {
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

} // namespace corvella
