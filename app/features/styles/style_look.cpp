/*
 * Maps style levels to labels and colours, with two separate vocabularies. The pickers normalise a
 * raw level to "HIGH", "MED" or "LOW" and look the colour up from that label; the form uses its
 * own values, with "MEDIUM" written out. The two must not be mixed: "MEDIUM" passed to
 * pickerLevelColor() comes out grey.
 */
#include "features/styles/style_look.h"

#include "core/models/style_level.h"

namespace corvella {

QString StyleLook::pickerLevel(const std::optional<QString> &level)
{
    switch (normalizeStyleLevel(level)) {
    case StyleLevel::high:
        return QStringLiteral("HIGH");
    case StyleLevel::medium:
        return QStringLiteral("MED");
    case StyleLevel::low:
        return QStringLiteral("LOW");
    case StyleLevel::none:
        break;
    }
    return QString();
}

QColor StyleLook::pickerLevelColor(const QString &label)
{
    if (label == QLatin1String("HIGH"))
        return QColor::fromRgb(0x673AB7);
    if (label == QLatin1String("MED"))
        return QColor::fromRgb(0xFF9800);
    if (label == QLatin1String("LOW"))
        return QColor::fromRgb(0x4CAF50);
    return QColor::fromRgb(0x9E9E9E);
}

QColor StyleLook::formLevelColor(const QString &value)
{
    if (value == QLatin1String("LOW"))
        return QColor::fromRgb(0x22C55E);
    if (value == QLatin1String("MEDIUM"))
        return QColor::fromRgb(0xF59E0B);
    if (value == QLatin1String("HIGH"))
        return QColor::fromRgb(0x8B5CF6);
    return QColor::fromRgb(0x9E9E9E);
}

QColor StyleLook::formLevelTint(const QString &value, bool dark)
{
    // The tint and the border both start from formLevelColor(), so an unknown value gets a faint
    // grey.
    return faint(formLevelColor(value), dark ? 0.18 : 0.10);
}

QColor StyleLook::formLevelBorder(const QString &value)
{
    return faint(formLevelColor(value), 0.6);
}

QColor StyleLook::faint(const QColor &color, qreal alpha)
{
    QColor tinted = color;
    // Replaces the colour's own alpha instead of multiplying it: 0.6 gives about 153 of 255,
    // whatever it was before.
    tinted.setAlphaF(float(alpha));
    return tinted;
}

QColor StyleLook::formError()
{
    return QColor::fromRgb(0xEF4444);
}

} // namespace corvella
