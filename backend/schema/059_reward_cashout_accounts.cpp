#include "procedures/reward_cashouts.h"
#include "schema/subsystems.h"

namespace corvella::backend {

// Cash-out requests: the wallet account a request goes to is kept apart from the request, in a private table
// that no reply and no log reads, and one user has at most one request still open.
Migration rewardCashoutAccountsMigration()
{
    Migration migration;
    migration.version = 59;
    migration.name = QStringLiteral("reward_cashout_accounts");
    migration.extraSql = {
        QStringLiteral("CREATE TABLE reward_cashout_accounts (cashout_id TEXT PRIMARY KEY "
                       "REFERENCES reward_cashouts(id) ON DELETE CASCADE, "
                       "user_id TEXT NOT NULL REFERENCES auth_users(id) ON DELETE CASCADE, "
                       "account_name TEXT NOT NULL, account_number TEXT NOT NULL)"),
        QStringLiteral("CREATE UNIQUE INDEX reward_cashouts_one_open ON reward_cashouts (user_id) WHERE status = 'requested'"),
    };
    migration.privateTables = {
        {QStringLiteral("reward_cashout_accounts"), {QStringLiteral("user_id")}, {}},
    };
    migration.registerHandlers = registerRewardCashoutHandlers;
    return migration;
}

} // namespace corvella::backend
