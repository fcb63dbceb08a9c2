#pragma once

#include "domain/referral/models/reward_parts.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// Everything the rewards page shows, as get_my_rewards returns it. The backend computes every amount; whole
// kyat. Immutable.
class Rewards
{
public:
    std::optional<QString> myCode;
    qint64 balanceMmk = 0;
    qint64 cashableMmk = 0;
    qint64 heldMmk = 0;
    std::optional<RewardRelease> nextRelease;
    // Never empty: the two default methods when the reply names none.
    QList<PayoutMethod> payoutMethods;
    QList<RewardCashout> cashouts;
    // 1..1000.
    qint64 unlockNotes = 1;
    std::optional<RewardRateNotice> rateNotice;
    QJsonObject config;
    QList<RewardEntry> entries;
    QList<RewardFriend> friends;

    // Lenient numbers (whole part; a whole-number text; else the fallback), dates (none when not a time) and
    // maps (empty when not an object); a list that is neither a list nor null, or a text field holding another
    // type, throws JsonFormatException.
    static Rewards fromJson(const QJsonObject &object);
    static QList<PayoutMethod> defaultPayoutMethods();

    // A number of `config` by the same rule, with the fallback.
    qint64 configInt(const QString &key, qint64 fallback) const;
    qint64 minPayoutMmk() const { return configInt(QStringLiteral("referral_min_payout_mmk"), 20000); }
    qint64 cashSharePct() const { return configInt(QStringLiteral("referral_cash_share_pct"), 10); }
    qint64 balanceExpiryDays() const { return configInt(QStringLiteral("referral_balance_expiry_days"), 365); }
    // Only a JSON true under the platform key of "show_referral_cash".
    bool cashShownOn(const QString &platform) const;
    // The label of the first method with this id, else the id.
    QString methodLabel(const QString &methodId) const;
    // The first cash-out still requested.
    std::optional<RewardCashout> openCashout() const;

    bool operator==(const Rewards &) const = default;
};

} // namespace corvella
