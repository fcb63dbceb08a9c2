#pragma once

#include "core/models/timestamp.h"

#include <QString>

#include <optional>

namespace corvella {

// The parts of the rewards record (Rewards reads them, see rewards.h).

// A way to be paid out: the key sent with a cash-out request and the name shown.
struct PayoutMethod
{
    QString id;
    QString label;

    bool operator==(const PayoutMethod &) const = default;
};

enum class RewardFriendStatus { pending, completed, reversed };

// A friend who joined with the user's code.
struct RewardFriend
{
    QString name;
    RewardFriendStatus status = RewardFriendStatus::pending;
    qint64 notes = 0;
    std::optional<Timestamp> joinedAt;
    std::optional<Timestamp> rewardedAt;
    bool paid = false;

    bool operator==(const RewardFriend &) const = default;
};

// One ledger line: positive when the balance grew, negative when money left it; "held" is not usable yet.
struct RewardEntry
{
    QString id;
    QString kind;
    qint64 amountMmk = 0;
    QString status;
    std::optional<Timestamp> createdAt;
    std::optional<Timestamp> availableAt;

    bool operator==(const RewardEntry &) const = default;
};

// Declared in the order the cash-out history relies on.
enum class CashoutStatus { requested, paid, declined };

struct RewardCashout
{
    QString id;
    qint64 amountMmk = 0;
    QString method;
    CashoutStatus status = CashoutStatus::requested;
    std::optional<QString> reason;
    std::optional<Timestamp> createdAt;

    bool operator==(const RewardCashout &) const = default;
};

struct RewardRelease
{
    qint64 amountMmk = 0;
    std::optional<Timestamp> availableAt;

    bool operator==(const RewardRelease &) const = default;
};

struct RewardRateNotice
{
    qint64 fromMmk = 0;
    qint64 toMmk = 0;

    bool operator==(const RewardRateNotice &) const = default;
};

} // namespace corvella
