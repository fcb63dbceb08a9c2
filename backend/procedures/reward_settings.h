#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace corvella::backend {

// The referral programme's settings, from rewards.json in the data folder (tests write it through
// BackendFixture::configureRewards), each with its default when the file or the key is absent:
// {"min_payout_mmk": 20000, "cash_share_pct": 10, "expiry_days": 365, "show_referral_cash": {},
//  "payout_methods": [{"id": "kbzpay", "label": "KBZPay"}, {"id": "aya_pay", "label": "AYA Pay"}],
//  "unlock_notes": 1, "rate_notice": null}.
struct RewardSettings
{
    qint64 minPayoutMmk = 20000;
    qint64 cashSharePct = 10;
    qint64 expiryDays = 365;
    QJsonObject showReferralCash;
    QJsonArray payoutMethods;
    qint64 unlockNotes = 1;
    QJsonObject rateNotice; // {"fromMmk", "toMmk"}; empty for none

    static RewardSettings load(const QString &dataDir);
    // The "config" object of get_my_rewards.
    QJsonObject config() const;
};

} // namespace corvella::backend
