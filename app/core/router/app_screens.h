#pragma once

#include <QString>

namespace corvella {

// Every screen a route shows. Each is a QML component (appScreenComponent); a screen whose issue is not built
// yet shows the placeholder, which shows the route's name.
enum class AppScreen {
    splash,
    login,
    otp,
    tour,
    pasteRefine,
    search,
    notifications,
    importYouTube,
    importDocument,
    dictation,
    translate,
    translateHistory,
    noteDetail,
    styles,
    vocabulary,
    chatConversation,
    more,
    account,
    profile,
    data,
    appLock,
    passkeys,
    rewards,
    notificationPrefs,
    whatsNew,
    macGeneral,
    macRecording,
    macDictation,
    communityThread,
    newThread,
    learnPost,
    learn,
    community,
    home,
    notes,
    chat,
    shell,
    processing,
    photoPreview,
    imageProcessing,
    cameraCapture,
    noteMap,
    noteLinks,
};

// The component's name ("LoginScreen").
QString appScreenName(AppScreen screen);
// The address of the screen's QML component; the placeholder's while the screen is not built.
QString appScreenComponent(AppScreen screen);
bool isPlaceholderComponent(const QString &component);
// Where the avatars of the sidebar and the home screen lead: the account page, or while that page is not built
// the profile page, the one page about the account there is, so that the name and photo can be changed.
QString accountEntryLocation();
// The sidebar the shell shows on wide windows.
QString appShellSideNavComponent();

// The wide layouts that frame a settings or chat page from 905 logical pixels.
enum class AppFrame { settingsTwoPane, chatTwoPane };
QString appFrameName(AppFrame frame);
QString appFrameComponent(AppFrame frame);

} // namespace corvella
