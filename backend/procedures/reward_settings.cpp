/*
 * Reads the referral settings from rewards.json over defaults set beforehand, and shapes part of
 * them for a reply. load() opens the file on every call and keeps nothing between calls, so an
 * edited file counts from the next load. Broken JSON or a number of the wrong type leads to
 * defaults, not to an error.
 */
#include "procedures/reward_settings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace corvella::backend {

namespace {

// Drops a fraction toward zero: 12.9 gives 12. A number stored as text, such as "12", gives the
// fallback.
qint64 wholeOr(const QJsonObject &object, const char *key, qint64 fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? qint64(value.toDouble()) : fallback;
}

} // namespace

RewardSettings RewardSettings::load(const QString &dataDir)
{
    RewardSettings settings;
    // Set before the file is opened, so that the early return below already carries them.
    settings.payoutMethods = QJsonArray{QJsonObject{{"id", "kbzpay"}, {"label", "KBZPay"}},
                                        QJsonObject{{"id", "aya_pay"}, {"label", "AYA Pay"}}};
    QFile file(QDir(dataDir).filePath(QStringLiteral("rewards.json")));
    if (!file.open(QIODevice::ReadOnly))
        return settings;
    const QJsonObject stored = QJsonDocument::fromJson(file.readAll()).object();
    settings.minPayoutMmk = wholeOr(stored, "min_payout_mmk", settings.minPayoutMmk);
    settings.cashSharePct = wholeOr(stored, "cash_share_pct", settings.cashSharePct);
    settings.expiryDays = wholeOr(stored, "expiry_days", settings.expiryDays);
    settings.unlockNotes = wholeOr(stored, "unlock_notes", settings.unlockNotes);
    settings.showReferralCash = stored.value(QStringLiteral("show_referral_cash")).toObject();
    // An empty array is still an array and replaces the default methods.
    if (stored.value(QStringLiteral("payout_methods")).isArray())
        settings.payoutMethods = stored.value(QStringLiteral("payout_methods")).toArray();
    // An empty object counts as no notice; with just from_mmk given, toMmk becomes 0.
    const QJsonObject notice = stored.value(QStringLiteral("rate_notice")).toObject();
    if (!notice.isEmpty())
        settings.rateNotice = QJsonObject{{"fromMmk", wholeOr(notice, "from_mmk", 0)}, {"toMmk", wholeOr(notice, "to_mmk", 0)}};
    return settings;
}

QJsonObject RewardSettings::config() const
{
    return QJsonObject{{"referral_min_payout_mmk", minPayoutMmk},
                       {"referral_cash_share_pct", cashSharePct},
                       {"referral_balance_expiry_days", expiryDays},
                       {"show_referral_cash", showReferralCash}};
}

} // namespace corvella::backend
