#pragma once

#include "http/http_types.h"

#include <optional>

#include <QJsonObject>
#include <QString>

namespace corvella::backend {

struct BackendContext;

// The test hooks that seed the referral programme, which no client may write: "referrals" (a friend joining
// with a user's code), "reward-entries" (a line of a user's ledger) and "reward-cashouts" (an open cash-out
// paid or declined). None for another name.
std::optional<HttpReply> rewardHook(BackendContext &context, const QString &name, const QJsonObject &body);

} // namespace corvella::backend
