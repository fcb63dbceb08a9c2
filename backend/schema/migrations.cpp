/*
 * Gathers every schema step declared in schema/subsystems.h into one ordered list, and hands all
 * callers that same list.
 */
#include "schema/migration.h"

#include "schema/subsystems.h"

namespace corvella::backend {

// A place in the list is not a version: the thirtieth entry carries version 59, so a step is
// identified by its version field.
const QList<Migration> &allMigrations()
{
    // One entry per subsystem, in version order. Never change a released entry; add a new one.
    static const QList<Migration> migrations{
        authMigration(),
        appServicesMigration(),
        storageMigration(),
        noteStoreMigration(),
        folderFilingMigration(),
        transcriptionMigration(),
        chatLinksMigration(),
        overviewVersionsMigration(),
        profileAnswersMigration(),
        noteAiActivityMigration(),
        taskDedupeMigration(),
        ownedReferencesMigration(),
        chatMessageDetailsMigration(),
        pushMessagesMigration(),
        marketingBannersMigration(),
        profileRecordMigration(),
        vocabularyCapMigration(),
        profileSetupMigration(),
        dictationsMigration(),
        translateConversationsMigration(),
        passkeysMigration(),
        notificationPrefsMigration(),
        rewardsMigration(),
        notificationsMigration(),
        writingStylesMigration(),
        taskNoteTitlesMigration(),
        accountDeletionMigration(),
        noteConstellationMigration(),
        communityMigration(),
        rewardCashoutAccountsMigration(),
    };
    // The list is built once, on the first call, and lives until the program ends, so callers may
    // keep the reference.
    return migrations;
}

} // namespace corvella::backend
