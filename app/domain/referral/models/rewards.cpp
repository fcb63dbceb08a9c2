/*
 * Turns the rewards reply into a Rewards value and answers questions about it. Rewards::fromJson
 * drives the parse, reading the top-level fields through the small readers of the anonymous
 * namespace and passing list elements on to readFriend, readEntry and readCashout. Numbers and
 * dates that do not fit become a fallback or nothing, while a text or list field of the wrong type
 * throws, so the caller gets no half-read record. The config object is kept raw and read anew by
 * configInt and cashShownOn at each call; the other queries scan the parsed lists.
 */
#include "domain/referral/models/rewards.h"

#include "core/models/json_format_exception.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvella {

namespace {

// A JSON integer unchanged, another number cut toward zero, a whole-number text; else the fallback.
qint64 rewardInt(const QJsonValue &value, qint64 fallback = 0)
{
    if (value.isDouble()) {
        // Cutting is not rounding: 1250.9 gives 1250 and -3.7 gives -3.
        const double number = std::trunc(value.toDouble());
        // NaN compares false with both bounds, so the clamp below would let it through to the
        // integer cast. Infinity takes the fallback too, not a bound.
        if (!std::isfinite(number))
            return fallback;
        return qint64(std::clamp(number, double(std::numeric_limits<qint64>::min()), double(std::numeric_limits<qint64>::max())));
    }
    if (value.isString()) {
        bool ok = false;
        // " 1500 " gives 1500; "12.5", "1,500" and an empty text do not parse and give the
        // fallback.
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
        return ok ? parsed : fallback;
    }
    return fallback;
}

// A missing field, null or any non-object becomes an empty map, so callers can look up keys in the
// result without a type check of their own.
QJsonObject rewardMap(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

// A damaged date never fails the parse: a non-text value or a text that is not a time gives none.
// A time that does parse is converted to local time.
std::optional<Timestamp> rewardDate(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const std::optional<Timestamp> time = Timestamp::tryParse(value.toString());
    return time ? std::optional<Timestamp>(time->toLocal()) : std::nullopt;
}

// A text field: text, or nothing for missing or null; another type fails the whole parse.
std::optional<QString> rewardText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw JsonFormatException(QStringLiteral("rewards: %1 is not text").arg(QLatin1String(key)));
    return value.toString();
}

// The list rule: missing or null is empty; another non-list fails; a non-object element reads as {}.
template<typename T, typename Read>
QList<T> rewardList(const QJsonObject &object, const char *key, Read read)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        throw JsonFormatException(QStringLiteral("rewards: %1 is not a list").arg(QLatin1String(key)));
    QList<T> list;
    // No element is dropped here: a list of three gives three items even if one is a bare number,
    // which then carries the reader's defaults.
    for (const QJsonValue &element : value.toArray())
        list.append(read(element.isObject() ? element.toObject() : QJsonObject()));
    return list;
}

RewardFriend readFriend(const QJsonObject &object)
{
    RewardFriend one;
    one.name = rewardText(object, "name").value_or(QString());
    const QJsonValue status = object.value(QStringLiteral("status"));
    // A missing, unknown or non-text status counts as pending, so a new status from the backend
    // does not break the parse.
    one.status = status == QJsonValue(QStringLiteral("completed")) ? RewardFriendStatus::completed
                 : status == QJsonValue(QStringLiteral("reversed")) ? RewardFriendStatus::reversed
                                                                    : RewardFriendStatus::pending;
    one.notes = rewardInt(object.value(QStringLiteral("notes")));
    one.joinedAt = rewardDate(object.value(QStringLiteral("joinedAt")));
    one.rewardedAt = rewardDate(object.value(QStringLiteral("rewardedAt")));
    // Only a JSON true counts; 1 or "true" leaves the friend unpaid.
    one.paid = object.value(QStringLiteral("paid")) == QJsonValue(true);
    return one;
}

RewardEntry readEntry(const QJsonObject &object)
{
    RewardEntry entry;
    entry.id = rewardText(object, "id").value_or(QString());
    entry.kind = rewardText(object, "kind").value_or(QString());
    entry.amountMmk = rewardInt(object.value(QStringLiteral("amountMmk")));
    entry.status = rewardText(object, "status").value_or(QString());
    entry.createdAt = rewardDate(object.value(QStringLiteral("createdAt")));
    entry.availableAt = rewardDate(object.value(QStringLiteral("availableAt")));
    return entry;
}

RewardCashout readCashout(const QJsonObject &object)
{
    RewardCashout cashout;
    cashout.id = rewardText(object, "id").value_or(QString());
    cashout.amountMmk = rewardInt(object.value(QStringLiteral("amountMmk")));
    cashout.method = rewardText(object, "method").value_or(QString());
    const QJsonValue status = object.value(QStringLiteral("status"));
    // Anything but the exact texts "paid" and "declined" reads as requested, and
    // Rewards::openCashout then treats that cash-out as open.
    cashout.status = status == QJsonValue(QStringLiteral("paid")) ? CashoutStatus::paid
                     : status == QJsonValue(QStringLiteral("declined")) ? CashoutStatus::declined
                                                                        : CashoutStatus::requested;
    // Stays optional, unlike the texts above, so a cash-out without a reason differs from one with
    // an empty reason.
    cashout.reason = rewardText(object, "reason");
    cashout.createdAt = rewardDate(object.value(QStringLiteral("createdAt")));
    return cashout;
}

// Elements without a text id are skipped; none left gives the two defaults.
QList<PayoutMethod> readPayoutMethods(const QJsonValue &value)
{
    if (!value.isUndefined() && !value.isNull() && !value.isArray())
        throw JsonFormatException(QStringLiteral("rewards: payoutMethods is not a list"));
    QList<PayoutMethod> methods;
    // toArray gives an empty array for missing or null, so the loop is skipped and the defaults
    // are returned.
    for (const QJsonValue &element : value.toArray()) {
        const QJsonObject object = element.toObject();
        // This test comes before the label is read, so a label of the wrong type throws only for
        // an element that has a text id.
        if (!object.value(QStringLiteral("id")).isString())
            continue;
        methods.append({object.value(QStringLiteral("id")).toString(), rewardText(object, "label").value_or(QString())});
    }
    return methods.isEmpty() ? Rewards::defaultPayoutMethods() : methods;
}

} // namespace

// The first text of each pair is the id that methodLabel matches, the second the label it returns.
QList<PayoutMethod> Rewards::defaultPayoutMethods()
{
    return {{QStringLiteral("kbzpay"), QStringLiteral("KBZPay")}, {QStringLiteral("aya_pay"), QStringLiteral("AYA Pay")}};
}

// Reads the fields one after another into a local value, so an exception from any text or list
// reader leaves nothing behind. Unknown keys are ignored.
Rewards Rewards::fromJson(const QJsonObject &object)
{
    Rewards rewards;
    rewards.myCode = rewardText(object, "myCode");
    rewards.balanceMmk = rewardInt(object.value(QStringLiteral("balanceMmk")));
    rewards.cashableMmk = rewardInt(object.value(QStringLiteral("cashableMmk")));
    rewards.heldMmk = rewardInt(object.value(QStringLiteral("heldMmk")));
    const QJsonObject release = rewardMap(object.value(QStringLiteral("nextRelease")));
    // A missing, null or empty object leaves nextRelease unset. One that holds just an amount
    // still sets it, with no date.
    if (!release.isEmpty())
        rewards.nextRelease = RewardRelease{rewardInt(release.value(QStringLiteral("amountMmk"))),
                                            rewardDate(release.value(QStringLiteral("availableAt")))};
    rewards.payoutMethods = readPayoutMethods(object.value(QStringLiteral("payoutMethods")));
    rewards.cashouts = rewardList<RewardCashout>(object, "cashouts", readCashout);
    // A missing or unreadable value takes the fallback 1, and the clamp keeps the rest in range: 0
    // becomes 1 and 5000 becomes 1000.
    rewards.unlockNotes = std::clamp<qint64>(rewardInt(object.value(QStringLiteral("unlockNotes")), 1), 1, 1000);
    const QJsonObject notice = rewardMap(object.value(QStringLiteral("rateNotice")));
    // As with nextRelease, one key is enough: {"fromMmk": 300} gives a notice from 300 to 0.
    if (!notice.isEmpty())
        rewards.rateNotice = RewardRateNotice{rewardInt(notice.value(QStringLiteral("fromMmk"))),
                                              rewardInt(notice.value(QStringLiteral("toMmk")))};
    rewards.config = rewardMap(object.value(QStringLiteral("config")));
    rewards.entries = rewardList<RewardEntry>(object, "entries", readEntry);
    rewards.friends = rewardList<RewardFriend>(object, "friends", readFriend);
    return rewards;
}

qint64 Rewards::configInt(const QString &key, qint64 fallback) const
{
    // An absent key yields an undefined value, which rewardInt answers with the fallback. A config
    // text of "25" counts as 25.
    return rewardInt(config.value(key), fallback);
}

bool Rewards::cashShownOn(const QString &platform) const
{
    // A missing map or platform key yields an undefined value, which is not equal to true, so the
    // answer is false.
    return rewardMap(config.value(QStringLiteral("show_referral_cash"))).value(platform) == QJsonValue(true);
}

QString Rewards::methodLabel(const QString &methodId) const
{
    for (const PayoutMethod &method : payoutMethods) {
        if (method.id == methodId)
            return method.label;
    }
    // A cash-out may name a method that payoutMethods does not list; its id is then the text to
    // show.
    return methodId;
}

std::optional<RewardCashout> Rewards::openCashout() const
{
    // Takes the list in the order the reply gave it and returns a copy, so the result stays valid
    // after the record is replaced.
    for (const RewardCashout &cashout : cashouts) {
        if (cashout.status == CashoutStatus::requested)
            return cashout;
    }
    return std::nullopt;
}

} // namespace corvella
