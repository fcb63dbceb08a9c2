/*
 * Gives each badge kind its colour and bundled icon: green for Check, orange otherwise; a number
 * outside the enum gets orange and an empty URL.
 */
#include "update_badge.h"

namespace corvella::UpdateBadge {

QColor badgeColour(Kind kind)
{
    return kind == Check ? QColor(0xFF10B981u) : QColor(0xFFF28C28u);
}

QUrl badgeIcon(Kind kind)
{
    switch (kind) {
    case Up: return QUrl(QStringLiteral("qrc:/qt/qml/Corvella/AppUpdate/images/arrow_up.svg"));
    case Check: return QUrl(QStringLiteral("qrc:/qt/qml/Corvella/AppUpdate/images/check.svg"));
    case Refresh: return QUrl(QStringLiteral("qrc:/qt/qml/Corvella/AppUpdate/images/refresh.svg"));
    }
    return {};
}

} // namespace corvella::UpdateBadge
