#include "schema/subsystems.h"

#include "core/backend_context.h"
#include "functions/account_deletion.h"

#include <QTimer>

namespace corvella::backend {
namespace {

void registerAccountDeletionHandlers(BackendContext &context)
{
    context.userSignedIn.append([](BackendContext &ctx, const QString &userId) { AccountDeletion(&ctx).cancel(userId); });
    context.clockMoved.append([](BackendContext &ctx) { AccountDeletion(&ctx).sweep(); });
    BackendContext *shared = &context;
    context.keys.setSessionRefusal(
        [shared](const QString &userId, const QString &sessionId) { return AccountDeletion(shared).refusesSession(userId, sessionId); });
    // Accounts fall due while the server runs; a minute late is soon enough. The first look is at the start,
    // for accounts that fell due while it was stopped.
    auto *timer = new QTimer(&context.changes);
    timer->setInterval(60 * 1000);
    QObject::connect(timer, &QTimer::timeout, timer, [shared] { AccountDeletion(shared).sweep(); });
    timer->start();
    QTimer::singleShot(0, timer, [shared] { AccountDeletion(shared).sweep(); });
}

} // namespace

// Requests to delete an account, each waiting for its date (see AccountDeletion).
Migration accountDeletionMigration()
{
    Migration migration;
    migration.version = 47;
    migration.name = QStringLiteral("account_deletion");
    migration.extraSql = {
        QStringLiteral("CREATE TABLE account_deletions (user_id TEXT PRIMARY KEY, requested_at TEXT NOT NULL, "
                       "scheduled_for TEXT NOT NULL, scheduled_at_s INTEGER NOT NULL)"),
    };
    migration.privateTables = {
        {QStringLiteral("account_deletions"), {QStringLiteral("user_id")}, {}},
    };
    migration.registerHandlers = registerAccountDeletionHandlers;
    return migration;
}

} // namespace corvella::backend
