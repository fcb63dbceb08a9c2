#include "core/analytics/sign_in_event.h"

#include <cstdlib>

namespace corvella {

QString signInEventName(const QString &createdAt, const QDateTime &now)
{
    const QDateTime created = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!created.isValid())
        return QStringLiteral("login");
    // Whole minutes, truncated toward zero: 119 s is one minute, 120 s two.
    const qint64 minutes = created.secsTo(now) / 60;
    return std::llabs(minutes) <= 1 ? QStringLiteral("sign_up") : QStringLiteral("login");
}

} // namespace corvella
