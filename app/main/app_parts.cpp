#include "main/app_parts.h"

#include "core/push/push_token_release.h"
#include "domain/audio/background_upload/background_upload_providers.h"
#include "domain/audio/self_heal/self_heal_providers.h"
#include "domain/audio/store/local_audio_providers.h"
#include "domain/capture/recording_session.h"
#include "domain/folder_notes/loaded_notes_folder_link.h"
#include "domain/imports/intake/audio_import_providers.h"
#include "domain/notifications/desktop_push_permission.h"
#include "domain/notifications/notification_providers.h"
#include "domain/notifications/notification_push_tap.h"
#include "domain/profile/state/profile_analytics_source.h"
#include "domain/reminders/scheduler_reminder_cancellation.h"
#include "main/profile_seam_links.h"
#include "domain/tasks/link/tasks_sync_link.h"
#include "domain/tasks/link/tasks_todo_mirror.h"
#include "features/audio/diagnostics/qml/audio_diagnostics_opener.h"
#include "features/audio/trim_sheet/qml/audio_trim_sheet_launcher.h"
#include "features/imports/photo_preview/photo_capture.h"
#include "features/notes/actions/qml/note_card_actions_hook.h"
#include "features/notes/ai_column/note_ai_column_install.h"
#include "features/notes/ai_on_note/note_ai_activity_install.h"
#include "features/notes/append/append_to_note_flow.h"
#include "features/notes/create_from_note/create_catalog_install.h"
#include "features/notes/edit/qml/note_edit_install.h"
#include "features/notes/extraction/qml/extraction_install.h"
#include "features/notes/folder_manager/qml/note_folder_mover_install.h"
#include "features/notes/import_banner/import_banner_install.h"
#include "features/notes/map/qml/note_maps_install.h"
#include "features/notes/map/qml/note_constellation_install.h"
#include "features/notes/meta/summary_sections_install.h"
#include "features/notes/overflow/qml/note_audio_edit_install.h"
#include "features/notes/overflow/qml/note_overflow_install.h"
#include "features/notes/player/note_voice_samples.h"
#include "features/notes/share/qml/note_sharing_install.h"
#include "features/notes/suggestions/note_suggestions_install.h"
#include "features/notes/summarize/note_summarize_install.h"
#include "features/notes/summarize/tasks_todo_promoter.h"
#include "features/onboarding/onboarding_first_run_prompts.h"
#include "features/recording/panel/recording_panel_provider.h"
#include "features/recording/shell_recorder/shell_recorder.h"
#include "features/imports/qml/import_entry_install.h"
#include "features/recording/import_mode/import_mode_install.h"
#include "features/recording/tips/recording_tips_install.h"
#include "features/who_spoke/qml/who_spoke_install.h"
#include "features/who_spoke/qml/people_editor_full_layout.h"
#include "main/app_seam_links.h"
#include "main/content_link_requests_install.h"
#include "main/note_chat_seams_install.h"
#include "features/chat/note_document_mode_install.h"
#include "main/notification_sheets_install.h"
#include "main/todo_aware_live_status.h"
#include "main/main_window_raiser.h"
#include "main/mac_shell_bridge_install.h"
#include "main/vocabulary_capture_link.h"
#include "main/todo_list_sheet_link.h"
#include "domain/audio/meeting/meeting_audio_install.h"
#include "domain/dictation/handoff/dictation_handoff.h"
#include "host_channels/host_channels.h"
#include "main/study_parts_install.h"
#include "main/writing_style_sheets_install.h"
#include "main/security_key_passkeys_install.h"
#include "main/mac_setup_sheet_install.h"
#include "main/writing_styles_install.h"
#include "features/settings/qml/contact_sheet_install.h"
#include "features/settings/qml/retention_prompts.h"
#include "providers/provider_scope.h"

namespace corvella {

namespace {

// The recordings, their uploads and imports, and what the shell and its requests reach.
void installCaptureParts(ProviderScope &scope, QQmlEngine &engine)
{
    // Folder changes reach the loaded notes: moves refile them, a deleted folder unfiles them.
    installFolderNotesLink(scope);
    // Signing out clears the recordings kept on this device and asks their size through the store.
    installLocalAudioStoreAccess(scope);
    // Recordings upload as background transfers, driven by the app-wide listener and the sign-out.
    installBackgroundUploadService(scope);
    // Each take mixes in the computer's own sound of a call, as the host program captures it.
    installHostMeetingAudio(scope, HostChannels::process());
    // The host's dictation clips are turned into text and kept in the dictation history.
    installDictationHandoff(scope, HostChannels::process());
    // The bells and the host's badge count the notification feed's unread rows; a tapped push of the feed
    // marks its notification read and opens the feed or its link.
    installNotificationUnreadCount(scope);
    installNotificationPushTap(scope);
    // Whether this desktop shows the app's notifications, for the banners, the nudge and the to-do settings.
    installDesktopPushPermission(scope);
    // Signing out withdraws the weekly recording reminders.
    installReminderCancellation(scope);
    // The permission banner and the reminders on the notification preferences page, the hint under running
    // transcriptions, and the first-run nudge sheet and reminders introduction.
    installNotificationSheets(scope);
    // While signed in, the host's shell channel is answered by the desktop bridge (dictation clips included).
    installMacShellBridge(scope, engine, HostChannels::process());
    // The recording strip, the shell and sign-out read the one recording session.
    installRecordingSession(scope);
    // Notes whose cloud audio went missing are uploaded again from this device's recordings.
    installAudioSelfHeal(scope);
    // Note cards show the stage and progress of their recording's save and transcription, and how many of
    // the note's to-dos are done.
    installTodoAwareLiveStatus(scope);
    // A take left on disk without any transcribed part is offered to the recorder panel to save.
    installUnsavedRecordingPanelHook(scope);
    // The shell's record button and every start of a recording go through the one record flow.
    installShellRecorder(scope);
    // The shell's first-run prompts are drawn by the onboarding's views.
    installOnboardingFirstRunPrompts(scope);
    // Audio and video files chosen or opened with the app go through the real import, with the desktop's
    // file dialog made by this engine.
    installAudioImport(scope, engine);
    // The recorder's import mode picks a file for that import, and its panel shows the run and opens the note.
    installRecorderImportMode(scope);
    // The quick-note chooser's Camera and Gallery start photo notes.
    installPhotoNotes(scope);
    // The note sync reloads the real to-do list.
    installTasksSyncAccess(scope);
    // Ctrl+N and the other quick-note entries, and the sidebar's "New folder", open their sheets; the sidebar
    // and the home screen show the counts of the to-dos and the notes.
    installSheetRequests(scope);
    installShownCounts(scope);
    // Banners' "open_import" opens the import entry; content links reach the notes tab's to-do segment, the
    // What's-new sheet and the clipboard.
    installImportEntryOpener(scope, engine);
    installContentLinkRequests(scope);
    // A tapped push brings the window forward; signing out disables this device's push token.
    installMainWindowRaiser(scope, engine);
    installPushTokenRelease(scope);
    // Analytics' user properties follow the loaded profile; the sidebar and the first-run prompts read it, and
    // the photo change picks its picture with the desktop's file dialog made by this engine.
    installProfileAnalyticsSource(scope);
    installProfileLinks(scope, engine);
    // The forced-update screen's contact pane shows the settings' contact options.
    installContactSheet(scope);
    // The shell's first-run chain offers the one-time keep-recordings prompt.
    installRetentionPrompt(scope);
}

// What the note cards and the note page open and show.
void installNoteParts(ProviderScope &scope)
{
    // A note card's more button, long press and secondary click open its actions sheet or menu.
    installNoteCardActions(scope);
    // The note page's "edit audio" (its menu and the player bar's scissors) opens the trim sheet.
    installAudioTrimSheet(scope);
    installNoteAudioEdit(scope);
    // Holding a note's creation line opens its audio diagnostics (test builds and staff).
    installAudioDiagnostics(scope);
    // The note page's Ask AI column, wide toolbar and ask bar, its AI block and its suggestions strip.
    installNoteAiColumn(scope);
    installNoteAiActivity(scope);
    installNoteSuggestionsStrip(scope);
    // A lecture note's suggestions lead with the study tiles; its AI activity reopens practice sets.
    installStudyParts(scope);
    // A note's page edits its text in the editor and offers the note's actions in its overflow menu.
    installNoteEditMode(scope);
    installNoteOverflowMenu(scope);
    // The note page's share and download actions, and the summary card's meeting minutes.
    installNoteSharing(scope);
    // Overview edits and the summary's "Add all" reach the to-dos made from a note's action items.
    installTasksTodoMirror(scope);
    installTasksTodoPromoter(scope);
    // The extracted sections show under a note's summary.
    installNoteExtraction(scope);
    // The note page summarises notes, shows a running import's progress and appends recordings.
    installNoteSummarize(scope);
    installImportStatusBanner(scope);
    installAppendRecording(scope);
    // A note's summary shows its meta strip, dropped edits, topics and what can be made from it.
    installNoteSummarySections(scope);
    // The note page's folder chip and "Move to folder" open the move sheet; the suggestions strip's catalogue
    // tile opens the catalogue; the quiet-recording note's "Recording tips" opens the tips.
    installNoteFolderMover(scope);
    installCreateCatalog(scope);
    installRecordingTips(scope);
    // Tapping a guessed name in a note's transcript opens the confirm sheet of that voice; the note page's
    // speakers, the confirm sheet and the who-spoke sheet open the people editor, whose samples play in the
    // note's player; the suggestions strip leads with the who-spoke tile.
    installWhoSpoke(scope);
    // The people editor saves its names, merges and renames across the note.
    installPeopleEditorFullLayout(scope);
    // A one-word fix in a summary or an overview is remembered in the vocabulary, and its undo bar takes it
    // back.
    installVocabularyCapture(scope);
    // A note's action items edit their to-dos in the to-do list's sheet.
    installTodoListSheet(scope);
    installNoteVoiceSamples(scope);
    installNoteChatSeams(scope);
    // The chat about a note writes its drafts, rewrites them and offers their next steps.
    installNoteDocumentMode(scope);
    // The summary card and the tour open a note's mind map, which hands a question about an item back.
    installNoteMaps(scope);
    installNoteConstellation(scope);
}

} // namespace

void installAppParts(ProviderScope &scope, QQmlEngine &engine)
{
    installCaptureParts(scope, engine);
    installNoteParts(scope);
    // The style in use, the new user's default styles and the style lists of notes and imports are the
    // writing styles'.
    installWritingStyles(scope);
    // The refinement picker, the style picker and the custom style form open where those parts ask for them.
    installWritingStyleSheets(scope, engine);
    // The passkeys page adds a passkey on a security key, asking for a touch and the key's PIN over the window.
    installSecurityKeyPasskeys(scope, engine);
    // The first-run chain offers the desktop set-up sheet over the main window when a host program is there.
    installMacSetupSheet(scope, engine);
}

} // namespace corvella
