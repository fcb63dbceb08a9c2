/*
 * Defines migration 28, which creates three tables in raw SQL, lists them as private with the
 * columns that tie a row to a user, and attaches the handlers from procedures/rewards.h. The
 * tables hold states and whole amounts; nothing here computes a balance or moves a row from one
 * status to the next.
 */
#include "procedures/rewards.h"
#include "schema/subsystems.h"

namespace corvella::backend {

// The referral programme: who joined with whose code, the ledger of earnings and the cash-out requests. All
// three are the server's own (REST never reaches them); the app reads them through get_my_referral_summary
// and get_my_rewards, which compute every amount.
Migration rewardsMigration()
{
    Migration migration;
    migration.version = 28;
    migration.name = QStringLiteral("rewards");
    // Only referrals and reward_cashouts have a starting status, 'pending' and 'requested'; an
    // insert into reward_entries must name its own or NOT NULL refuses it. The cascades remove a
    // user's rows with the auth_users row, which SQLite does only while foreign key enforcement is
    // on.
    migration.extraSql = {
        QStringLiteral("CREATE TABLE referrals (id TEXT PRIMARY KEY, "
                       "referrer_id TEXT NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE, "
                       "referee_id TEXT NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE, "
                       "status TEXT NOT NULL DEFAULT 'pending', paid INTEGER NOT NULL DEFAULT 0, "
                       "created_at TEXT NOT NULL, rewarded_at TEXT)"),
        QStringLiteral("CREATE INDEX referrals_referrer ON referrals (referrer_id)"),
        QStringLiteral("CREATE TABLE reward_entries (id TEXT PRIMARY KEY, "
                       "user_id TEXT NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE, kind TEXT NOT NULL, "
                       "amount_mmk INTEGER NOT NULL, status TEXT NOT NULL, created_at TEXT NOT NULL, available_at TEXT)"),
        QStringLiteral("CREATE INDEX reward_entries_user ON reward_entries (user_id)"),
        QStringLiteral("CREATE TABLE reward_cashouts (id TEXT PRIMARY KEY, "
                       "user_id TEXT NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE, amount_mmk INTEGER NOT NULL, "
                       "method TEXT NOT NULL, status TEXT NOT NULL DEFAULT 'requested', reason TEXT, created_at TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX reward_cashouts_user ON reward_cashouts (user_id)"),
    };
    // A referral ties two users together, so both of its user columns are listed, where the other
    // tables have one.
    migration.privateTables = {
        {QStringLiteral("referrals"), {QStringLiteral("referrer_id"), QStringLiteral("referee_id")}, {}},
        {QStringLiteral("reward_entries"), {QStringLiteral("user_id")}, {}},
        {QStringLiteral("reward_cashouts"), {QStringLiteral("user_id")}, {}},
    };
    migration.registerHandlers = registerRewardHandlers;
    return migration;
}

} // namespace corvella::backend
