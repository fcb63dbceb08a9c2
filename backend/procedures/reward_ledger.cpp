/*
 * Builds a user's reward totals in one pass over reward_entries. Each row first gets its status as
 * of `now`, and that status decides whether its amount goes to the held sum or to the balance; a
 * row in another status adds to neither but is still listed. The next release is gathered in the
 * same pass, and nextRelease() only formats it. Nothing is written back, so a stored "held" stays
 * in the table after its time has passed.
 */
#include "procedures/reward_ledger.h"

#include "core/clock.h"
#include "core/database.h"

#include <QJsonObject>
#include <QSqlQuery>

#include <algorithm>
#include <cstdlib>

namespace corvella::backend {

RewardLedger RewardLedger::of(Database &db, const QString &userId, const QDateTime &now)
{
    RewardLedger ledger;
    qint64 cashIn = 0;
    qint64 cashOut = 0;
    QSqlQuery rows = db.exec(QStringLiteral("SELECT id, kind, amount_mmk, status, created_at, available_at FROM reward_entries "
                                            "WHERE user_id = ? ORDER BY created_at DESC, id"),
                             {userId});
    while (rows.next()) {
        const QString kind = rows.value(1).toString();
        const qint64 amount = rows.value(2).toLongLong();
        const QString availableText = rows.value(5).toString();
        const QDateTime availableAt = QDateTime::fromString(availableText, Qt::ISODateWithMs);
        // A held amount is released at its time, the stand-in's clock deciding.
        const QString stored = rows.value(3).toString();
        // Without a readable release time an entry stays held whatever the clock says; at exactly
        // availableAt it is no longer held.
        const bool held = stored == QLatin1String("held") && (!availableAt.isValid() || now < availableAt);
        const QString status = stored == QLatin1String("held") && !held ? QStringLiteral("available") : stored;
        if (held) {
            ledger.heldMmk += amount;
            // On equal times the first row read keeps its place, and its amount alone is reported,
            // not a sum.
            if (availableAt.isValid() && (!ledger.nextReleaseAt.isValid() || availableAt < ledger.nextReleaseAt)) {
                ledger.nextReleaseAt = availableAt;
                ledger.nextReleaseMmk = amount;
            }
        } else if (status == QLatin1String("available")) {
            ledger.balanceMmk += amount;
            if (kind == QLatin1String("referral_payment") || kind == QLatin1String("cash_returned"))
                cashIn += amount;
            else if (kind == QLatin1String("redeem_cash"))
                cashOut += std::abs(amount);
        }
        ledger.entries.append(QJsonObject{{"id", rows.value(0).toString()},
                                          {"kind", kind},
                                          {"amountMmk", amount},
                                          {"status", status},
                                          {"createdAt", rows.value(4).toString()},
                                          {"availableAt", availableText.isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                                  : QJsonValue(availableText)}});
    }
    // With 5000 paid in, -2000 redeemed as cash and another available entry of -1000, the balance
    // is 2000 and the difference 3000, so 2000 is cashable. A negative balance is raised to 0
    // first, because std::clamp needs a high bound that is not below the low one.
    ledger.cashableMmk = std::clamp<qint64>(cashIn - cashOut, 0, std::max<qint64>(ledger.balanceMmk, 0));
    return ledger;
}

QJsonValue RewardLedger::nextRelease() const
{
    if (!nextReleaseAt.isValid())
        return QJsonValue::Null;
    return QJsonObject{{"amountMmk", nextReleaseMmk}, {"availableAt", Clock::format(nextReleaseAt)}};
}

} // namespace corvella::backend
