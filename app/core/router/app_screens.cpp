/*
 * Maps screens and frames to the QML components that show them and to their plain names. The page
 * builders put the component's address into a RoutePage and ask isPlaceholderComponent whether to
 * pass the screen its own properties or a description for the placeholder. The mappings are pure
 * switches that keep no state, so the answers depend only on the argument. Component and name
 * stand in separate switches, so a new screen needs a line in both.
 */
#include "core/router/app_screens.h"

namespace corvella {

namespace {

// Fallback and marker in one: isPlaceholderComponent recognises a placeholder by comparing with
// this text. A screen that has no component yet has to return this constant, or it would be
// treated as a finished screen and get its properties directly.
const QString kPlaceholder = QStringLiteral("qrc:/qt/qml/Corvella/AppRouter/PlaceholderScreen.qml");
// The counterpart for two-pane frames, returned by appFrameComponent when no case matches.
const QString kPlaceholderTwoPane = QStringLiteral("qrc:/qt/qml/Corvella/AppRouter/PlaceholderTwoPane.qml");

} // namespace

// The addresses are plain text to the compiler, so a misspelt or moved QML file still builds and
// fails only when the page is loaded. Check an edited line by opening its screen.
QString appScreenComponent(AppScreen screen)
{
    // One line per screen: a screen's issue replaces its placeholder with the screen's own component.
    switch (screen) {
    case AppScreen::splash: return QStringLiteral("qrc:/qt/qml/Corvella/Splash/SplashScreen.qml");
    case AppScreen::login: return QStringLiteral("qrc:/qt/qml/Corvella/Auth/LoginScreen.qml");
    case AppScreen::otp: return QStringLiteral("qrc:/qt/qml/Corvella/Auth/OtpScreen.qml");
    case AppScreen::tour: return QStringLiteral("qrc:/qt/qml/Corvella/Tour/TourScreen.qml");
    case AppScreen::pasteRefine: return QStringLiteral("qrc:/qt/qml/Corvella/PasteRefine/PasteRefineScreen.qml");
    case AppScreen::search: return QStringLiteral("qrc:/qt/qml/Corvella/Search/SearchScreen.qml");
    case AppScreen::notifications: return QStringLiteral("qrc:/qt/qml/Corvella/Notifications/NotificationsScreen.qml");
    case AppScreen::importYouTube: return QStringLiteral("qrc:/qt/qml/Corvella/ImportYouTube/ImportYouTubeScreen.qml");
    case AppScreen::importDocument: return QStringLiteral("qrc:/qt/qml/Corvella/ImportDocument/ImportDocumentScreen.qml");
    case AppScreen::dictation: return QStringLiteral("qrc:/qt/qml/Corvella/Dictation/DictationScreen.qml");
    case AppScreen::translate: return QStringLiteral("qrc:/qt/qml/Corvella/Translate/TranslateScreen.qml");
    case AppScreen::translateHistory: return QStringLiteral("qrc:/qt/qml/Corvella/Translate/TranslateHistoryScreen.qml");
    case AppScreen::noteDetail: return QStringLiteral("qrc:/qt/qml/Corvella/NoteDetail/NoteDetailScreen.qml");
    case AppScreen::styles: return QStringLiteral("qrc:/qt/qml/Corvella/Styles/StylesScreen.qml");
    case AppScreen::vocabulary: return QStringLiteral("qrc:/qt/qml/Corvella/Vocabulary/VocabularyScreen.qml");
    case AppScreen::chatConversation: return QStringLiteral("qrc:/qt/qml/Corvella/Chat/ChatConversationScreen.qml");
    // Used in two places: as the settings list at "/settings", and as the fourth tab's page when
    // the community is not shown as a tab.
    case AppScreen::more: return QStringLiteral("qrc:/qt/qml/Corvella/Settings/MoreScreen.qml");
    case AppScreen::account: return QStringLiteral("qrc:/qt/qml/Corvella/Settings/AccountScreen.qml");
    case AppScreen::profile: return QStringLiteral("qrc:/qt/qml/Corvella/Profile/ProfileScreen.qml");
    case AppScreen::data: return QStringLiteral("qrc:/qt/qml/Corvella/Settings/DataScreen.qml");
    case AppScreen::appLock: return QStringLiteral("qrc:/qt/qml/Corvella/Settings/AppLockScreen.qml");
    case AppScreen::passkeys: return QStringLiteral("qrc:/qt/qml/Corvella/Settings/PasskeysScreen.qml");
    // The module folder does not always follow the screen's name or its route: rewards is reached
    // under "/settings" but lives in Referral, just as profile lives in Profile.
    case AppScreen::rewards: return QStringLiteral("qrc:/qt/qml/Corvella/Referral/RewardsScreen.qml");
    case AppScreen::notificationPrefs: return QStringLiteral("qrc:/qt/qml/Corvella/Settings/NotificationPrefsScreen.qml");
    case AppScreen::whatsNew: return QStringLiteral("qrc:/qt/qml/Corvella/Settings/WhatsNewScreen.qml");
    case AppScreen::macGeneral: return QStringLiteral("qrc:/qt/qml/Corvella/MacSettings/MacGeneralScreen.qml");
    case AppScreen::macRecording: return QStringLiteral("qrc:/qt/qml/Corvella/MacSettings/MacRecordingScreen.qml");
    case AppScreen::macDictation: return QStringLiteral("qrc:/qt/qml/Corvella/MacSettings/MacDictationScreen.qml");
    case AppScreen::communityThread: return QStringLiteral("qrc:/qt/qml/Corvella/Community/CommunityThreadScreen.qml");
    case AppScreen::newThread: return QStringLiteral("qrc:/qt/qml/Corvella/Community/NewThreadScreen.qml");
    case AppScreen::learnPost: return QStringLiteral("qrc:/qt/qml/Corvella/Community/LearnPostScreen.qml");
    case AppScreen::learn: return QStringLiteral("qrc:/qt/qml/Corvella/Community/LearnScreen.qml");
    // Opened both as the fourth tab and as a side page at "/community/hub", so a change to this
    // line affects both.
    case AppScreen::community: return QStringLiteral("qrc:/qt/qml/Corvella/Community/CommunityScreen.qml");
    case AppScreen::home: return QStringLiteral("qrc:/qt/qml/Corvella/Home/HomeScreen.qml");
    case AppScreen::notes: return QStringLiteral("qrc:/qt/qml/Corvella/NotesList/NotesScreen.qml");
    case AppScreen::chat: return QStringLiteral("qrc:/qt/qml/Corvella/Chat/ChatScreen.qml");
    case AppScreen::shell: return QStringLiteral("qrc:/qt/qml/Corvella/Shell/ShellScreen.qml");
    case AppScreen::processing: return QStringLiteral("qrc:/qt/qml/Corvella/Processing/ProcessingScreen.qml");
    case AppScreen::photoPreview: return QStringLiteral("qrc:/qt/qml/Corvella/PhotoPreview/PhotoPreviewScreen.qml");
    case AppScreen::imageProcessing: return QStringLiteral("qrc:/qt/qml/Corvella/ImageProcessing/ImageProcessingScreen.qml");
    case AppScreen::cameraCapture: return QStringLiteral("qrc:/qt/qml/Corvella/CameraCapture/CameraPage.qml");
    case AppScreen::noteMap: return QStringLiteral("qrc:/qt/qml/Corvella/NoteMap/NoteMapScreen.qml");
    // Shares the NoteMap module with the map of a single note, but is a component of its own under
    // a different name.
    case AppScreen::noteLinks: return QStringLiteral("qrc:/qt/qml/Corvella/NoteMap/NoteConstellationScreen.qml");
    }
    // Reached only by a value without a case above. There is no default label, so compilers can
    // warn about a forgotten screen, while at run time the placeholder appears instead of an empty
    // address.
    return kPlaceholder;
}

// Asked only once a page is wide enough for two panes; narrower pages carry no frame at all.
QString appFrameComponent(AppFrame frame)
{
    switch (frame) {
    case AppFrame::settingsTwoPane: return QStringLiteral("qrc:/qt/qml/Corvella/Settings/SettingsTwoPane.qml");
    case AppFrame::chatTwoPane: return QStringLiteral("qrc:/qt/qml/Corvella/Chat/ChatTwoPane.qml");
    }
    return kPlaceholderTwoPane;
}

// Compares the whole text, so it has to be given an address exactly as the two component functions
// return it. It accepts either kind, screen or frame.
bool isPlaceholderComponent(const QString &component)
{
    return component == kPlaceholder || component == kPlaceholderTwoPane;
}

// Decides by asking the mapping itself, so there is no separate switch to keep in step. The
// account screen has its own component above, so the result is "/settings/account"; if that line
// returned the placeholder, the entry would lead to the profile page instead.
QString accountEntryLocation()
{
    if (isPlaceholderComponent(appScreenComponent(AppScreen::account)))
        return QStringLiteral("/settings/profile");
    return QStringLiteral("/settings/account");
}

// The side navigation has no AppScreen or AppFrame value, so it has no placeholder fallback and no
// entry among the names.
QString appShellSideNavComponent()
{
    return QStringLiteral("qrc:/qt/qml/Corvella/ShellSideNav/ShellSideNav.qml");
}

// Each name is the component's file name without ".qml", which is not always the enumerator's
// name: cameraCapture gives "CameraPage" and noteLinks gives "NoteConstellationScreen". Nothing
// checks this match, so renaming a component means changing both switches. setScreen hands the
// name to the placeholder as screenName, and a finished screen does not receive it.
QString appScreenName(AppScreen screen)
{
    switch (screen) {
    case AppScreen::splash: return QStringLiteral("SplashScreen");
    case AppScreen::login: return QStringLiteral("LoginScreen");
    case AppScreen::otp: return QStringLiteral("OtpScreen");
    case AppScreen::tour: return QStringLiteral("TourScreen");
    case AppScreen::pasteRefine: return QStringLiteral("PasteRefineScreen");
    case AppScreen::search: return QStringLiteral("SearchScreen");
    case AppScreen::notifications: return QStringLiteral("NotificationsScreen");
    case AppScreen::importYouTube: return QStringLiteral("ImportYouTubeScreen");
    case AppScreen::importDocument: return QStringLiteral("ImportDocumentScreen");
    case AppScreen::dictation: return QStringLiteral("DictationScreen");
    case AppScreen::translate: return QStringLiteral("TranslateScreen");
    case AppScreen::translateHistory: return QStringLiteral("TranslateHistoryScreen");
    case AppScreen::noteDetail: return QStringLiteral("NoteDetailScreen");
    case AppScreen::styles: return QStringLiteral("StylesScreen");
    case AppScreen::vocabulary: return QStringLiteral("VocabularyScreen");
    case AppScreen::chatConversation: return QStringLiteral("ChatConversationScreen");
    case AppScreen::more: return QStringLiteral("MoreScreen");
    case AppScreen::account: return QStringLiteral("AccountScreen");
    case AppScreen::profile: return QStringLiteral("ProfileScreen");
    case AppScreen::data: return QStringLiteral("DataScreen");
    case AppScreen::appLock: return QStringLiteral("AppLockScreen");
    case AppScreen::passkeys: return QStringLiteral("PasskeysScreen");
    case AppScreen::rewards: return QStringLiteral("RewardsScreen");
    case AppScreen::notificationPrefs: return QStringLiteral("NotificationPrefsScreen");
    case AppScreen::whatsNew: return QStringLiteral("WhatsNewScreen");
    case AppScreen::macGeneral: return QStringLiteral("MacGeneralScreen");
    case AppScreen::macRecording: return QStringLiteral("MacRecordingScreen");
    case AppScreen::macDictation: return QStringLiteral("MacDictationScreen");
    case AppScreen::communityThread: return QStringLiteral("CommunityThreadScreen");
    case AppScreen::newThread: return QStringLiteral("NewThreadScreen");
    case AppScreen::learnPost: return QStringLiteral("LearnPostScreen");
    case AppScreen::learn: return QStringLiteral("LearnScreen");
    case AppScreen::community: return QStringLiteral("CommunityScreen");
    case AppScreen::home: return QStringLiteral("HomeScreen");
    case AppScreen::notes: return QStringLiteral("NotesScreen");
    case AppScreen::chat: return QStringLiteral("ChatScreen");
    case AppScreen::shell: return QStringLiteral("ShellScreen");
    case AppScreen::processing: return QStringLiteral("ProcessingScreen");
    case AppScreen::photoPreview: return QStringLiteral("PhotoPreviewScreen");
    case AppScreen::imageProcessing: return QStringLiteral("ImageProcessingScreen");
    case AppScreen::cameraCapture: return QStringLiteral("CameraPage");
    case AppScreen::noteMap: return QStringLiteral("NoteMapScreen");
    case AppScreen::noteLinks: return QStringLiteral("NoteConstellationScreen");
    }
    // A null string rather than a placeholder name, so a screen missing from this switch shows up
    // as an empty screenName.
    return {};
}

// settingsPage and conversationPage pass this name as frameName with every frame they set, whether
// or not the component is a placeholder. That differs from screen names, which go only to
// placeholders.
QString appFrameName(AppFrame frame)
{
    switch (frame) {
    case AppFrame::settingsTwoPane: return QStringLiteral("SettingsTwoPane");
    case AppFrame::chatTwoPane: return QStringLiteral("ChatTwoPane");
    }
    // As with the screens, a frame without a case gets an empty name, while appFrameComponent
    // still returns a component for it.
    return {};
}

} // namespace corvella
