#include "domain/note_maps/note_maps.h"
#include "domain/note_maps/note_constellation.h"
#include "core/note_audio_sheets/audio_diagnostics_opener.h"
#include "core/note_audio_sheets/audio_trim_sheet_opener.h"
#include "core/note_audio_sheets/recording_tips_opener.h"
#include "core/analytics/analytics_profile_source.h"
#include "core/push/window_raiser.h"
#include "core/sign_out/sign_out_hooks.h"
#include "domain/notes/sync/tasks_sync_access.h"
#include "domain/notes/presentation/note_live_status.h"
#include "core/router/content_link_requests.h"
#include "core/router/import_entry_opener.h"
#include "core/router/app_screens.h"
#include "domain/audio/recorder/mac_meeting_audio.h"
#include "domain/capture/recording_flow_control.h"
#include "domain/dictation/handoff/dictation_handoff.h"
#include "features/mac/bridge/mac_quit_steps.h"
#include "domain/settings/first_run/first_run_prompts.h"
#include "core/router/note_column_opener.h"
#include "domain/who_spoke/people_editor.h"
#include "domain/who_spoke/speaker_naming.h"
#include "domain/who_spoke/voice_sample_player.h"
#include "features/who_spoke/qml/people_editor_layout.h"
#include "features/notes/ai_column/note_chat_seams.h"
#include "features/chat/note_chat_sheet_parts.h"
#include "features/chat/note_document_mode.h"
#include "features/recording/panel/panel_import_mode.h"
#include "features/recording/panel/recorder_import_source.h"
#include "features/home/home_sources.h"
#include "features/notes/ai_column/create_catalog_opener.h"
#include "features/notes/ai_column/note_chat_seams.h"
#include "features/study/practice_sheet_column.h"
#include "features/study/practice_sheet_body.h"
#include "features/notes/detail/note_detail_seams.h"
#include "domain/vocabulary/data/vocabulary_capture.h"
#include "features/notes/extraction/todo_sheet_seam.h"
#include "features/shell/side_nav/side_nav_seams.h"
#include "domain/profile/state/profile_photo_picker.h"
#include "domain/profile/setup/profile_style_seeder.h"
#include "domain/settings/providers/selected_style.h"
#include "features/notes/create_from_note/note_style_catalog.h"
#include "features/notes/player_bar/transcribe_seams.h"
#include "domain/transcription/recording/refinement_picker.h"
#include "features/audio/diagnostics/qml/playground_style_picker.h"
#include "features/notes/overflow/overflow_seams.h"
#include "core/passkeys/passkey_authenticators.h"
#include "main/app_startup_hooks.h"
#include "core/push/push_tap_seam.h"
#include "core/push/unread_count.h"
#include "domain/settings/first_run/push_permission.h"
#include "domain/settings/providers/notification_page_blocks.h"
#include "core/shell_slots/transcription_notify_hint_slot.h"
#include "providers/provider_scope.h"
#include "await_task.h"
#include "core/config/env.h"
#include "core/widgets/app_update/contact_sheet_body.h"

#include <QQmlApplicationEngine>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Declared before the first table that holds it: an optimised build instantiates the type's metatype there.
Q_DECLARE_METATYPE(const corvella::ProviderBase *)

using namespace corvella;

// The entry points whose seam is declared below the part that answers it: the app's set-up must have installed
// that part, or the control a person uses reaches a default that does nothing.
class TestAppReachability : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_folder.isValid());
        // A backend where nothing answers: the set-up only installs, it does not call out.
        QFile env(m_folder.filePath(QStringLiteral(".env.test")));
        QVERIFY(env.open(QIODevice::WriteOnly));
        env.write("SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=test\nWEB_BASE_URL=http://127.0.0.1:9\n");
        env.close();
        Env::loadFrom(env.fileName());
    }

    void seamIsFilledByItsPart_data()
    {
        QTest::addColumn<const ProviderBase *>("seam");
        QTest::newRow("holding a note's creation line opens its audio diagnostics")
            << static_cast<const ProviderBase *>(&audioDiagnosticsOpenerProvider);
        QTest::newRow("the note page's edit audio opens the trim sheet")
            << static_cast<const ProviderBase *>(&audioTrimSheetOpenerProvider);
        QTest::newRow("the shell's record button goes through the record flow")
            << static_cast<const ProviderBase *>(&recordingFlowControlProvider);
        QTest::newRow("the shell's first-run prompts are drawn by the onboarding")
            << static_cast<const ProviderBase *>(&firstRunPromptsProvider);
        QTest::newRow("the recorder's import mode hands the picked file to the app's audio import")
            << static_cast<const ProviderBase *>(&recorderImportSourceProvider);
        QTest::newRow("the recorder's import card checks the guest limit, asks for a style and opens the note")
            << static_cast<const ProviderBase *>(&panelImportModeProvider);
        QTest::newRow("the note page's folder chip and \"Move to folder\" open the move sheet")
            << static_cast<const ProviderBase *>(&noteFolderMoverProvider);
        QTest::newRow("the suggestions strip's catalogue tile opens the catalogue")
            << static_cast<const ProviderBase *>(&createCatalogOpenerProvider);
        QTest::newRow("\"Recording tips\" on a quiet recording opens the tips")
            << static_cast<const ProviderBase *>(&recordingTipsOpenerProvider);
        QTest::newRow("Ctrl+N, the palette, the sidebar and the home screen open the quick-note chooser")
            << static_cast<const ProviderBase *>(&quickNoteSheetRequestProvider);
        QTest::newRow("the sidebar's \"New folder\" opens the folder sheet")
            << static_cast<const ProviderBase *>(&newFolderSheetRequestProvider);
        QTest::newRow("the sidebar counts the open to-dos")
            << static_cast<const ProviderBase *>(&openTodoCountProvider);
        QTest::newRow("the home screen counts the done to-dos and the notes, and opens the quick note")
            << static_cast<const ProviderBase *>(&homeSourcesProvider);
        QTest::newRow("the summary card and the tour open a note's mind map")
            << static_cast<const ProviderBase *>(&noteMapsProvider);
        QTest::newRow("the window menu, the notes header and the mind map open the map of all notes")
            << static_cast<const ProviderBase *>(&noteConstellationProvider);
        QTest::newRow("note cards show how many of their to-dos are done")
            << static_cast<const ProviderBase *>(&noteLiveStatusProvider);
        QTest::newRow("a one-word fix in a summary or an overview is remembered in the vocabulary")
            << static_cast<const ProviderBase *>(&vocabularyCaptureProvider);
        QTest::newRow("a note's action item opens its to-do in the to-do list's edit sheet")
            << static_cast<const ProviderBase *>(&todoSheetSeamProvider);
        QTest::newRow("signing out withdraws the recording reminders")
            << static_cast<const ProviderBase *>(&reminderCancellationProvider);
        QTest::newRow("the note sync reloads the to-do list")
            << static_cast<const ProviderBase *>(&tasksSyncAccessProvider);
        QTest::newRow("a banner's open_import opens the import entry")
            << static_cast<const ProviderBase *>(&importEntryOpenerProvider);
        QTest::newRow("adding a passkey asks the security key, with its touch and PIN prompt over the window")
            << static_cast<const ProviderBase *>(&passkeyAuthenticatorProvider);
        QTest::newRow("each take mixes in the other side of a call, as the host program captures it")
            << static_cast<const ProviderBase *>(&macMeetingAudioProvider);
        QTest::newRow("the host's dictation clips are turned into text on the shell channel")
            << static_cast<const ProviderBase *>(&dictationHandoffProvider);
        QTest::newRow("the host's quit question is asked in the main window")
            << static_cast<const ProviderBase *>(&macQuitStepsProvider);
        QTest::newRow("content links reach the to-do segment, what's new and the clipboard")
            << static_cast<const ProviderBase *>(&contentLinkRequestsProvider);
        QTest::newRow("a tapped push or its desktop notice brings the window forward")
            << static_cast<const ProviderBase *>(&windowRaiserProvider);
        QTest::newRow("a lecture note's suggestions show the study tiles; its AI activity opens practice sets")
            << static_cast<const ProviderBase *>(&noteChatSeamsProvider);
        QTest::newRow("a practice set opens in the note page's Ask AI column")
            << static_cast<const ProviderBase *>(&practiceSheetColumnProvider);
        QTest::newRow("a practice set runs its flashcards or quiz and makes new sets in the sheet")
            << static_cast<const ProviderBase *>(&practiceSheetBodyProvider);
        QTest::newRow("signing out disables this device's push token")
            << static_cast<const ProviderBase *>(&pushTokenUnregistrationProvider);
        QTest::newRow("the profile page's photo opens the desktop's picture dialog")
            << static_cast<const ProviderBase *>(&profilePhotoPickerProvider);
        QTest::newRow("a guessed name tapped in the transcript opens the confirm sheet")
            << static_cast<const ProviderBase *>(&speakerNamingProvider);
        QTest::newRow("analytics' user role and language follow the profile")
            << static_cast<const ProviderBase *>(&analyticsProfileSourceProvider);
        QTest::newRow("the note page's speakers, \"Someone else…\" and \"Who is who\" open the people editor")
            << static_cast<const ProviderBase *>(&peopleEditorProvider);
        QTest::newRow("the people editor opened from the note page lays out its Save")
            << static_cast<const ProviderBase *>(&peopleEditorLayoutProvider);
        QTest::newRow("the people editor's play buttons play the voice in the note's player")
            << static_cast<const ProviderBase *>(&voiceSamplePlayerProvider);
        QTest::newRow("the suggestions strip leads with the who-spoke tile")
            << static_cast<const ProviderBase *>(&noteChatSeamsProvider);
        QTest::newRow("the who-spoke tile opens its sheet in the note page's side column")
            << static_cast<const ProviderBase *>(&noteColumnOpenerProvider);
        QTest::newRow("the bells and the host's badge count the notification feed's unread rows")
            << static_cast<const ProviderBase *>(&unreadCountProvider);
        QTest::newRow("a tapped push of the feed marks its notification read and opens the feed or its link")
            << static_cast<const ProviderBase *>(&pushTapSeamProvider);
        QTest::newRow("the banners, the nudge and the to-do settings read whether this desktop shows notifications")
            << static_cast<const ProviderBase *>(&pushPermissionProvider);
        QTest::newRow("the notification preferences page shows the permission banner and the recording reminders")
            << static_cast<const ProviderBase *>(&notificationPageBlocksProvider);
        QTest::newRow("the recorder panel, the player bar and the import banner offer a notice once a note is ready")
            << static_cast<const ProviderBase *>(&transcriptionNotifyHintProvider);
        QTest::newRow("recordings, imports and rewrites take the style in use")
            << static_cast<const ProviderBase *>(&selectedStyleProvider);
        QTest::newRow("a new account's first-run setup seeds its style library")
            << static_cast<const ProviderBase *>(&profileStyleSeederProvider);
        QTest::newRow("a player bar's transcription sends the picked style's name")
            << static_cast<const ProviderBase *>(&styleNamesProvider);
        QTest::newRow("create from this note lists the user's styles, the catalogue and its categories")
            << static_cast<const ProviderBase *>(&noteStyleCatalogProvider);
        QTest::newRow("an import, a voice memo's transcription and a note's rewrite ask the refinement picker")
            << static_cast<const ProviderBase *>(&refinementPickerProvider);
        QTest::newRow("the note page's rewrite opens the refinement picker")
            << static_cast<const ProviderBase *>(&rewriteStylePickerProvider);
        QTest::newRow("the audio playground's style chip opens the style picker")
            << static_cast<const ProviderBase *>(&playgroundStylePickerProvider);
        QTest::newRow("the forced-update screen's \"Contact us\" shows the settings' contact options")
            << static_cast<const ProviderBase *>(&contactSheetBodyProvider);
        QTest::newRow("the chat about a note shows the note's suggestions, drafts and its list of chats")
            << static_cast<const ProviderBase *>(&noteChatSheetPartsProvider);
        QTest::newRow("a note's quick actions, styles and suggestions write drafts in the chat about the note")
            << static_cast<const ProviderBase *>(&noteDocumentModeProvider);
    }

    void seamIsFilledByItsPart()
    {
        QFETCH(const ProviderBase *, seam);
        // GIVEN the app's start-up steps over an engine, WHEN they make the app's scope
        QQmlApplicationEngine engine;
        AppStartupHooks hooks(engine);
        awaitTask(hooks.initBackendRoute());
        ProviderScope *scope = ProviderScope::ofEngine(&engine);
        QVERIFY(scope);

        // THEN the seam is answered by its real part, not by its default
        QVERIFY2(scope->isOverridden(*seam), qPrintable(seam->name()));
    }

    // The home screen's ask card opens the conversation screen, handing it the prompt's question and title.
    void homeAskCardReachesTheConversationScreen()
    {
        QQmlApplicationEngine engine;
        AppStartupHooks hooks(engine);
        awaitTask(hooks.initBackendRoute());
        ProviderScope *scope = ProviderScope::ofEngine(&engine);
        QVERIFY(scope);
        QVERIFY(scope->read(homeSourcesProvider).openChat);
        QVERIFY(!isPlaceholderComponent(appScreenComponent(AppScreen::chatConversation)));
    }

    // The Ask AI tab and the conversation route of a two-pane window stand on their own screens.
    void askAiTabAndItsTwoPaneFrameAreBuilt()
    {
        QVERIFY(!isPlaceholderComponent(appScreenComponent(AppScreen::chat)));
        QVERIFY(!isPlaceholderComponent(appFrameComponent(AppFrame::chatTwoPane)));
    }

    // The Ask AI column, the sticky ask bar, the suggestions strip, "AI on this note", Ctrl+J and the topic and
    // extraction chips all open the chat about a note through the seam: it answers with the assistant's sheet.
    void noteChatOpensTheAssistantsSheet()
    {
        QQmlApplicationEngine engine;
        AppStartupHooks hooks(engine);
        awaitTask(hooks.initBackendRoute());
        ProviderScope *scope = ProviderScope::ofEngine(&engine);
        QVERIFY(scope);
        QCOMPARE(scope->read(noteChatSeamsProvider).chatViewComponent(),
                 QStringLiteral("qrc:/qt/qml/Corvella/Chat/NoteChatSheet.qml"));
        QVERIFY(!scope->read(noteChatSheetPartsProvider).suggestionsStripComponent().isEmpty());
    }

    // A content link's "open_styles" and the settings' "My Styles" open "/styles", where the styles screen stands.
    void stylesRouteShowsTheStylesScreen()
    {
        QVERIFY(!isPlaceholderComponent(appScreenComponent(AppScreen::styles)));
    }

    // The settings list's "Rewards" row and a content link to "rewards" push the route of the rewards page.
    void rewardsRouteShowsTheRewardsPage()
    {
        QVERIFY(!isPlaceholderComponent(appScreenComponent(AppScreen::rewards)));
    }

    // The data page's "App lock" and "Passkeys" rows push routes where their own pages stand.
    void privacyRowsReachTheirPages()
    {
        QVERIFY(!isPlaceholderComponent(appScreenComponent(AppScreen::appLock)));
        QVERIFY(!isPlaceholderComponent(appScreenComponent(AppScreen::passkeys)));
    }

    // Thread cards, the new post form and content links push "/community/thread/:id", where the thread page stands.
    void communityThreadRouteShowsTheThreadPage()
    {
        QVERIFY(!isPlaceholderComponent(appScreenComponent(AppScreen::communityThread)));
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestAppReachability)
#include "tst_app_reachability.moc"
