/*
 * Seeds referrals and ledger entries and settles cash-outs by writing to the database directly.
 * rewardHook picks the handler by name. Each handler checks the body first and answers 400 before
 * anything is written, then answers 200 with the id of the row it made or settled. Times go
 * through Clock::normalise, so given times are stored in the same form as the server's own.
 */
#include "hooks/reward_hooks.h"

#include "core/backend_context.h"
#include "core/clock.h"
#include "core/database.h"

#include <QSqlQuery>
#include <QUuid>

namespace corvella::backend {

namespace {

// A time given as text in the stored form; the server's now when absent. Empty when it is not a time.
QString timeOr(BackendContext &context, const QJsonObject &body, const char *key)
{
    const QJsonValue value = body.value(QLatin1String(key));
    // A missing key and an explicit null both mean now. Other values go through normalise, and
    // callers must check the result for empty before storing it.
    if (value.isUndefined() || value.isNull())
        return context.clock.timestamp();
    return Clock::normalise(value.toString());
}

bool isUser(BackendContext &context, const QJsonValue &id)
{
    // Only a string can name a user, so other JSON types are turned down without a query.
    if (!id.isString())
        return false;
    QSqlQuery query = context.db.exec(QStringLiteral("SELECT 1 FROM auth_users WHERE id = ?"), {id.toString()});
    return query.next();
}

HttpReply addReferral(BackendContext &context, const QJsonObject &body)
{
    // Both ids must exist in auth_users before the row is written. They are not compared with each
    // other.
    if (!isUser(context, body.value(QStringLiteral("referrer_id"))) || !isUser(context, body.value(QStringLiteral("referee_id"))))
        return HttpReply::json(400, QJsonObject{{"message", "referrer_id and referee_id name users"}});
    const QString created = timeOr(context, body, "created_at");
    const QJsonValue rewarded = body.value(QStringLiteral("rewarded_at"));
    // Empty stands for two cases here: no time given, or text that is not a time. The check below
    // tells them apart by asking again whether a string was sent, so only the second is refused.
    const QString rewardedAt = rewarded.isString() ? Clock::normalise(rewarded.toString()) : QString();
    if (created.isEmpty() || (rewarded.isString() && rewardedAt.isEmpty()))
        return HttpReply::json(400, QJsonObject{{"message", "created_at and rewarded_at are times"}});
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A missing status is stored as "pending" and a missing paid as 0. An empty QVariant binds as
    // NULL, which marks a referral without a reward time.
    context.db.exec(QStringLiteral("INSERT INTO referrals (id, referrer_id, referee_id, status, paid, created_at, rewarded_at) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {id, body.value(QStringLiteral("referrer_id")).toString(), body.value(QStringLiteral("referee_id")).toString(),
                     body.value(QStringLiteral("status")).toString(QStringLiteral("pending")),
                     body.value(QStringLiteral("paid")).toBool() ? 1 : 0, created,
                     rewardedAt.isEmpty() ? QVariant() : QVariant(rewardedAt)});
    return HttpReply::json(200, QJsonObject{{"id", id}});
}

HttpReply addRewardEntry(BackendContext &context, const QJsonObject &body)
{
    // The amount must be a JSON number; a numeric string such as "500" is refused.
    const QJsonValue amount = body.value(QStringLiteral("amount_mmk"));
    if (!isUser(context, body.value(QStringLiteral("user_id"))) || !body.value(QStringLiteral("kind")).isString()
        || !amount.isDouble() || !body.value(QStringLiteral("status")).isString())
        return HttpReply::json(400, QJsonObject{{"message", "an entry is {user_id, kind, amount_mmk, status, available_at?}"}});
    const QString created = timeOr(context, body, "created_at");
    // Optional, unlike created_at, which falls back to now: when it is absent the column is left
    // NULL.
    const QJsonValue available = body.value(QStringLiteral("available_at"));
    const QString availableAt = available.isString() ? Clock::normalise(available.toString()) : QString();
    if (created.isEmpty() || (available.isString() && availableAt.isEmpty()))
        return HttpReply::json(400, QJsonObject{{"message", "created_at and available_at are times"}});
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The cast to qint64 drops any fraction, so 1500.9 is stored as 1500 and -1500.9 as -1500.
    // Kind and status are stored as given, with no list of allowed values checked here.
    context.db.exec(QStringLiteral("INSERT INTO reward_entries (id, user_id, kind, amount_mmk, status, created_at, available_at) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {id, body.value(QStringLiteral("user_id")).toString(), body.value(QStringLiteral("kind")).toString(),
                     qint64(amount.toDouble()), body.value(QStringLiteral("status")).toString(), created,
                     availableAt.isEmpty() ? QVariant() : QVariant(availableAt)});
    return HttpReply::json(200, QJsonObject{{"id", id}});
}

// Settles a cash-out as the people who pay them by hand would: "paid", or "declined" with a reason, which
// puts the amount back in the balance as a cash_returned line.
HttpReply settleCashout(BackendContext &context, const QJsonObject &body)
{
    // A missing or non-string status becomes empty text and fails the check below. The reason may
    // be left out or null, but a number or object is refused.
    const QString status = body.value(QStringLiteral("status")).toString();
    const QJsonValue reason = body.value(QStringLiteral("reason"));
    if (!body.value(QStringLiteral("id")).isString() || (status != u"paid" && status != u"declined")
        || !(reason.isUndefined() || reason.isNull() || reason.isString()))
        return HttpReply::json(400, QJsonObject{{"message", "a settlement is {id, status: paid|declined, reason?}"}});
    // Only a cash-out still in 'requested' is found. Once settled, a second call with the same id
    // gets 404, which keeps a declined amount from being returned twice.
    QSqlQuery open = context.db.exec(QStringLiteral("SELECT user_id, amount_mmk FROM reward_cashouts WHERE id = ? AND status = 'requested'"),
                                     {body.value(QStringLiteral("id")).toString()});
    if (!open.next())
        return HttpReply::json(404, QJsonObject{{"message", "no open cash-out has that id"}});
    // The user and amount come from the stored cash-out, not from the body, so the returned line
    // matches what was asked for.
    const QString userId = open.value(0).toString();
    const qint64 amount = open.value(1).toLongLong();
    // This moves the row out of 'requested', which closes it to later settlements. Without a
    // reason the column is set to NULL.
    context.db.exec(QStringLiteral("UPDATE reward_cashouts SET status = ?, reason = ? WHERE id = ?"),
                    {status, reason.isString() ? QVariant(reason.toString()) : QVariant(), body.value(QStringLiteral("id")).toString()});
    // Only a decline writes a ledger line. A declined cash-out of 5000 adds an entry of 5000 that
    // is 'available' at once, with no available_at; a paid one leaves the ledger as it is.
    if (status == u"declined") {
        context.db.exec(QStringLiteral("INSERT INTO reward_entries (id, user_id, kind, amount_mmk, status, created_at) "
                                       "VALUES (?, ?, 'cash_returned', ?, 'available', ?)"),
                        {QUuid::createUuid().toString(QUuid::WithoutBraces), userId, amount, context.clock.timestamp()});
    }
    return HttpReply::json(200, QJsonObject{{"id", body.value(QStringLiteral("id")).toString()}});
}

} // namespace

// The caller checks the HTTP method, since this function sees only the name. nullopt means the
// name is not one of these hooks, so the caller can give its own answer; a failed hook still
// returns a reply.
std::optional<HttpReply> rewardHook(BackendContext &context, const QString &name, const QJsonObject &body)
{
    if (name == QLatin1String("referrals"))
        return addReferral(context, body);
    if (name == QLatin1String("reward-entries"))
        return addRewardEntry(context, body);
    if (name == QLatin1String("reward-cashouts"))
        return settleCashout(context, body);
    return std::nullopt;
}

} // namespace corvella::backend
