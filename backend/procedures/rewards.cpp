/*
 * Answers two read-only calls about the signed-in user's referrals and rewards. Each handler
 * checks the caller and the parameters first, then takes the user id from the call itself and runs
 * its queries with it. The summary lists the referred friends with the code and the note
 * threshold; the fuller reply joins the computed ledger, the settings, the cash-outs and the
 * friends. Both share the same friends query and code lookup, but shape the friends differently.
 * No state is kept between calls: settings and rows are read anew each time.
 */
#include "procedures/rewards.h"

#include "core/backend_context.h"
#include "core/database.h"
#include "procedures/params.h"
#include "procedures/reward_ledger.h"
#include "procedures/reward_settings.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace corvella::backend {

namespace {

// Keeps SQL NULL apart from an empty text, which stays an empty string in the reply.
QJsonValue textOrNull(const QVariant &value)
{
    return value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
}

// A missing profile row and a NULL code both give an empty string, which both callers turn into
// null.
QString referralCodeOf(Database &db, const QString &userId)
{
    QSqlQuery query = db.exec(QStringLiteral("SELECT referral_code FROM profiles WHERE id = ?"), {userId});
    return query.next() ? query.value(0).toString() : QString();
}

// The friends who joined with the caller's code, oldest first, with their display name and saved notes.
QSqlQuery friendsOf(Database &db, const QString &userId)
{
    // Both callers read these columns by position, so a change of order here must be made in them
    // too. The left join keeps a friend who has no profile row, with a NULL name, and the subquery
    // counts notes without multiplying the referral rows.
    return db.exec(QStringLiteral("SELECT r.id, r.status, r.created_at, r.rewarded_at, r.paid, p.display_name, "
                                  "(SELECT COUNT(*) FROM notes n WHERE n.user_id = r.referee_id) "
                                  "FROM referrals r LEFT JOIN profiles p ON p.id = r.referee_id "
                                  "WHERE r.referrer_id = ? ORDER BY r.created_at, r.id"),
                   {userId});
}

// No parameter names a user, so the reply can only be about the caller.
QJsonValue referralSummary(RpcCall &call)
{
    requireSignedIn(call);
    onlyParams(call, "get_my_referral_summary", {});
    Database &db = call.context->db;
    const QString userId = call.caller.userId;
    QJsonArray referrals;
    QSqlQuery friends = friendsOf(db, userId);
    while (friends.next()) {
        referrals.append(QJsonObject{{"id", friends.value(0).toString()},
                                     {"status", textOrNull(friends.value(1))},
                                     {"createdAt", friends.value(2).toString()},
                                     {"rewardedAt", textOrNull(friends.value(3))},
                                     {"refereeName", textOrNull(friends.value(5))}});
    }
    const QString code = referralCodeOf(db, userId);
    // noteThreshold is the same setting that get_my_rewards sends as unlockNotes.
    return QJsonObject{{"referrals", referrals},
                       {"myCode", code.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(code)},
                       {"noteThreshold", RewardSettings::load(call.context->options.dataDir).unlockNotes}};
}

// Unlike the summary's list, a missing name becomes an empty string here, not null, and the note
// count and paid flag are included.
QJsonArray rewardFriends(Database &db, const QString &userId)
{
    QJsonArray list;
    QSqlQuery friends = friendsOf(db, userId);
    while (friends.next()) {
        list.append(QJsonObject{{"name", friends.value(5).isNull() ? QString() : friends.value(5).toString()},
                                {"status", friends.value(1).toString()},
                                {"notes", friends.value(6).toLongLong()},
                                {"joinedAt", friends.value(2).toString()},
                                {"rewardedAt", textOrNull(friends.value(3))},
                                {"paid", friends.value(4).toInt() != 0}});
    }
    return list;
}

// Newest first; the id settles the order of rows with equal times, so that repeated calls list
// them alike.
QJsonArray rewardCashouts(Database &db, const QString &userId)
{
    QJsonArray list;
    QSqlQuery cashouts = db.exec(QStringLiteral("SELECT id, amount_mmk, method, status, reason, created_at FROM reward_cashouts "
                                                "WHERE user_id = ? ORDER BY created_at DESC, id"),
                                 {userId});
    while (cashouts.next()) {
        list.append(QJsonObject{{"id", cashouts.value(0).toString()},
                                {"amountMmk", cashouts.value(1).toLongLong()},
                                {"method", cashouts.value(2).toString()},
                                {"status", cashouts.value(3).toString()},
                                {"reason", textOrNull(cashouts.value(4))},
                                {"createdAt", cashouts.value(5).toString()}});
    }
    return list;
}

QJsonValue myRewards(RpcCall &call)
{
    requireSignedIn(call);
    onlyParams(call, "get_my_rewards", {});
    Database &db = call.context->db;
    const QString userId = call.caller.userId;
    // Loaded once, so the methods, threshold, notice and config of one reply come from a single
    // reading of the file.
    const RewardSettings settings = RewardSettings::load(call.context->options.dataDir);
    // One clock reading judges every entry, which keeps the sums in step with the statuses listed
    // beside them.
    const RewardLedger ledger = RewardLedger::of(db, userId, call.context->clock.now());
    const QString code = referralCodeOf(db, userId);
    QJsonObject reply{{"myCode", code.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(code)},
                      {"balanceMmk", ledger.balanceMmk},
                      {"cashableMmk", ledger.cashableMmk},
                      {"heldMmk", ledger.heldMmk},
                      {"nextRelease", ledger.nextRelease()},
                      {"payoutMethods", settings.payoutMethods},
                      {"cashouts", rewardCashouts(db, userId)},
                      {"unlockNotes", settings.unlockNotes},
                      {"rateNotice", settings.rateNotice.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(settings.rateNotice)},
                      {"config", settings.config()},
                      {"entries", ledger.entries},
                      {"friends", rewardFriends(db, userId)}};
    return reply;
}

} // namespace

// context.rpc must be set before this runs, as it is used at once. The handlers repeat these names
// in their onlyParams calls, so a rename has to touch both places.
void registerRewardHandlers(BackendContext &context)
{
    context.rpc->add(QStringLiteral("get_my_referral_summary"), referralSummary);
    context.rpc->add(QStringLiteral("get_my_rewards"), myRewards);
}

} // namespace corvella::backend
