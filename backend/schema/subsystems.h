#pragma once

#include "schema/migration.h"

namespace corvella::backend {

// Each subsystem's schema step, defined in its own file in this folder.
Migration authMigration();         // 001_auth.cpp
Migration appServicesMigration();  // 002_app_services.cpp
Migration storageMigration();      // 003_storage.cpp
Migration noteStoreMigration();    // 004_note_store.cpp
Migration folderFilingMigration(); // 005_folder_filing.cpp
Migration transcriptionMigration(); // 006_transcription.cpp
Migration chatLinksMigration();     // 007_chat_links.cpp
Migration overviewVersionsMigration(); // 008_overview_versions.cpp
Migration profileAnswersMigration(); // 009_profile_answers.cpp
Migration noteAiActivityMigration(); // 010_note_ai_activity.cpp
Migration taskDedupeMigration();     // 011_task_dedupe.cpp
Migration ownedReferencesMigration(); // 012_owned_references.cpp
Migration chatMessageDetailsMigration(); // 013_chat_message_details.cpp
Migration pushMessagesMigration();    // 014_push_messages.cpp
Migration marketingBannersMigration(); // 015_marketing_banners.cpp
Migration profileRecordMigration();   // 016_profile_record.cpp
Migration vocabularyCapMigration();    // 017_vocabulary_cap.cpp
Migration profileSetupMigration();    // 018_profile_setup.cpp
Migration dictationsMigration();       // 021_dictations.cpp
Migration translateConversationsMigration(); // 023_translate_conversations.cpp
Migration passkeysMigration();         // 026_passkeys.cpp
Migration notificationPrefsMigration(); // 027_notification_prefs.cpp
Migration rewardsMigration();          // 028_rewards.cpp
Migration notificationsMigration();    // 030_notifications.cpp
Migration writingStylesMigration();    // 035_writing_styles.cpp
Migration taskNoteTitlesMigration();   // 046_task_note_titles.cpp
Migration accountDeletionMigration();  // 047_account_deletion.cpp
Migration noteConstellationMigration(); // 054_note_constellation.cpp
Migration communityMigration();        // 056_community.cpp
Migration rewardCashoutAccountsMigration(); // 059_reward_cashout_accounts.cpp

// The most terms one user's vocabulary holds.
inline constexpr int kVocabularyCap = 100;

} // namespace corvella::backend
