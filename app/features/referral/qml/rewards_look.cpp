/*
 * Turns the names QML passes into fixed colours, and answers an unknown name with a fallback
 * instead of an error.
 */
#include "features/referral/qml/rewards_look.h"

namespace corvella {

QColor RewardsLook::accent(const QString &name)
{
    if (name == u"amber")
        return QColor::fromRgb(0xFFD97706);
    if (name == u"slate")
        return QColor::fromRgb(0xFF465F78);
    if (name == u"teal")
        return QColor::fromRgb(0xFF239196);
    // "green" has no branch of its own: it ends here together with any unknown name.
    return QColor::fromRgb(0xFF059669);
}

QColor RewardsLook::brand(const QString &channel)
{
    if (channel == u"viber")
        return QColor::fromRgb(0xFF7360F2);
    if (channel == u"messenger")
        return QColor::fromRgb(0xFF0084FF);
    if (channel == u"telegram")
        return QColor::fromRgb(0xFF229ED9);
    return QColor(Qt::transparent);
}

} // namespace corvella
