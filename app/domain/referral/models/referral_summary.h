#pragma once

#include "core/models/timestamp.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace corvella {

// One friend who joined with the user's code.
struct ReferralEntry
{
    QString id;
    std::optional<QString> status;
    Timestamp createdAt;
    std::optional<Timestamp> rewardedAt;
    // The friend's name, or "Friend" in the current language when the reply has none.
    QString refereeName;

    bool operator==(const ReferralEntry &) const = default;
};

// The signed-in user's referral summary: the friends who joined, the own code and the note threshold. The empty
// summary has no friends and neither code nor threshold.
class ReferralSummary
{
public:
    QList<ReferralEntry> referrals;
    std::optional<QString> myCode;
    std::optional<qint64> noteThreshold;

    // Strict about types: a wrong type in any field, an entry that is not an object or lacks "id" or a valid
    // "createdAt", or an invalid "rewardedAt" throws JsonFormatException. Numbers keep their whole part.
    static ReferralSummary fromJson(const QJsonObject &object);

    bool operator==(const ReferralSummary &) const = default;
};

} // namespace corvella
