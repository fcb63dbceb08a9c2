#pragma once

#include "providers/provider_scope.h"

#include <QString>
#include <QVariantMap>

namespace corvella {

// One analytics event of the rewards page for the signed-in user: "platform" = "macOS" first, then the extra
// properties, which may overwrite it. Nothing without a user; sent without waiting, a failure logged there.
void logReferralEvent(ProviderScope &scope, const QString &event, const QVariantMap &extra = {});

// The properties logReferralEvent sends.
QVariantMap referralEventProperties(const QVariantMap &extra);

} // namespace corvella
