#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

namespace corvella::backend {

class Database;

// One user's ledger read at a time `now`, with the amounts the server computes from it: an entry held until
// a time counts as available from that time on; the balance sums the available entries, the held amount the
// held ones; the cashable part is what referral payments and returned cash brought in, less what was redeemed
// as cash, never below 0 nor above the balance.
struct RewardLedger
{
    QJsonArray entries; // in the reply's shape, newest first
    qint64 balanceMmk = 0;
    qint64 heldMmk = 0;
    qint64 cashableMmk = 0;
    QDateTime nextReleaseAt; // the earliest held entry's time; invalid for none
    qint64 nextReleaseMmk = 0;

    static RewardLedger of(Database &db, const QString &userId, const QDateTime &now);
    // {"amountMmk", "availableAt"} of the earliest held entry, or null.
    QJsonValue nextRelease() const;
};

} // namespace corvella::backend
