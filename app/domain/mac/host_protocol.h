#pragma once

// The names that cross the host channels (HostChannels): the methods of each channel in each direction and the
// keys of the maps they carry. Both the host program and the app library spell them from here, so a typo is a
// compile error rather than a call the other side silently does not know. Every name is exact and
// case-sensitive on the wire.

#include <QString>
#include <QStringList>

namespace corvella::host_protocol {

// "corvella/mac_shell", app to host.
namespace shell_out {
inline const QString state = QStringLiteral("state");
inline const QString recent = QStringLiteral("recent");
inline const QString unread = QStringLiteral("unread");
inline const QString labels = QStringLiteral("labels");
inline const QString theme = QStringLiteral("theme");
inline const QString mapMenu = QStringLiteral("mapMenu");
inline const QString dictationAllowed = QStringLiteral("dictationAllowed");
inline const QString dictationOutput = QStringLiteral("dictationOutput");
inline const QString showWindow = QStringLiteral("showWindow");
inline const QString permissions = QStringLiteral("permissions");
inline const QString requestMic = QStringLiteral("requestMic");
inline const QString requestMeetingAudio = QStringLiteral("requestMeetingAudio");
inline const QString macSettings = QStringLiteral("macSettings");
inline const QString setMacSetting = QStringLiteral("setMacSetting");
inline const QString testMic = QStringLiteral("testMic");
inline const QString setDictation = QStringLiteral("setDictation");
inline const QString turnOnDictation = QStringLiteral("turnOnDictation");
inline const QString dictationClash = QStringLiteral("dictationClash");
inline const QString recordDictationShortcut = QStringLiteral("recordDictationShortcut");
inline const QString cancelDictationShortcut = QStringLiteral("cancelDictationShortcut");
inline const QString setOpenAtLogin = QStringLiteral("setOpenAtLogin");
inline const QString restartApp = QStringLiteral("restartApp");
inline const QString openPrivacy = QStringLiteral("openPrivacy");
inline const QString dictationText = QStringLiteral("dictationText");
inline const QString dictationFailed = QStringLiteral("dictationFailed");

// Sent without waiting for an answer; a failure of one is not handled.
inline QStringList pushes()
{
    return {state, recent, unread, labels, theme, dictationAllowed, dictationOutput, showWindow};
}
} // namespace shell_out

// "corvella/mac_shell", host to app.
namespace shell_in {
inline const QString confirmQuit = QStringLiteral("confirmQuit");
inline const QString menu = QStringLiteral("menu");
inline const QString record = QStringLiteral("record");
inline const QString stop = QStringLiteral("stop");
inline const QString pause = QStringLiteral("pause");
inline const QString resume = QStringLiteral("resume");
inline const QString quickNote = QStringLiteral("quickNote");
inline const QString openNote = QStringLiteral("openNote");
inline const QString dictationState = QStringLiteral("dictationState");
inline const QString dictationClashes = QStringLiteral("dictationClashes");
inline const QString dictationNeedsAccessibility = QStringLiteral("dictationNeedsAccessibility");
inline const QString dictationWarm = QStringLiteral("dictationWarm");
inline const QString dictationAudio = QStringLiteral("dictationAudio");
inline const QString dictationNotHeard = QStringLiteral("dictationNotHeard");
inline const QString micLevel = QStringLiteral("micLevel");
inline const QString dictationCancel = QStringLiteral("dictationCancel");
} // namespace shell_in

// "corvella/mac_window": the two questions the app asks once and the two reports the host sends use the same
// names.
namespace window {
inline const QString fullScreen = QStringLiteral("fullScreen");
inline const QString visible = QStringLiteral("visible");
inline const QString toggleFullScreen = QStringLiteral("toggleFullScreen");
} // namespace window

// "corvella/mac_edit", host to app, no argument: the Edit menu's items (both pastes send "paste").
namespace edit {
inline const QString undo = QStringLiteral("undo");
inline const QString redo = QStringLiteral("redo");
inline const QString cut = QStringLiteral("cut");
inline const QString copy = QStringLiteral("copy");
inline const QString paste = QStringLiteral("paste");
inline const QString remove = QStringLiteral("delete");
inline const QString selectAll = QStringLiteral("selectAll");
inline QStringList commands() { return {undo, redo, cut, copy, paste, remove, selectAll}; }
} // namespace edit

// "corvella/mac_audio", app to host.
namespace audio {
inline const QString start = QStringLiteral("start");
inline const QString stop = QStringLiteral("stop");
inline const QString pause = QStringLiteral("pause");
inline const QString resume = QStringLiteral("resume");
inline const QString heard = QStringLiteral("heard");
} // namespace audio

// "corvella/updates".
namespace updates {
inline const QString info = QStringLiteral("info");
inline const QString fetch = QStringLiteral("fetch");
inline const QString update = QStringLiteral("update");
inline const QString phase = QStringLiteral("phase");
} // namespace updates

// Keys of the maps that cross, by the map they belong to. Keys that several maps share ("on", "path") are
// written once.
namespace key {
// The state message.
inline const QString status = QStringLiteral("status");
inline const QString elapsed = QStringLiteral("elapsed");
inline const QString signedIn = QStringLiteral("signedIn");
inline const QString after = QStringLiteral("after");
inline const QString noteId = QStringLiteral("noteId");
// "recent" and its entries.
inline const QString notes = QStringLiteral("notes");
inline const QString id = QStringLiteral("id");
inline const QString title = QStringLiteral("title");
inline const QString when = QStringLiteral("when");
// "theme", "mapMenu", "dictationAllowed", "dictationOutput", "testMic", "setDictation", "setOpenAtLogin".
inline const QString dark = QStringLiteral("dark");
inline const QString open = QStringLiteral("open");
inline const QString fold = QStringLiteral("fold");
inline const QString allowed = QStringLiteral("allowed");
inline const QString tag = QStringLiteral("tag");
inline const QString on = QStringLiteral("on");
// "setMacSetting" and "dictationClash".
inline const QString settingKey = QStringLiteral("key");
inline const QString app = QStringLiteral("app");
inline const QString value = QStringLiteral("value");
inline const QString action = QStringLiteral("action");
inline const QString bundleId = QStringLiteral("bundleId");
// "recordDictationShortcut"'s answer.
inline const QString shortcut = QStringLiteral("shortcut");
inline const QString symbol = QStringLiteral("symbol");
inline const QString error = QStringLiteral("error");
// "openPrivacy", "dictationText", "dictationFailed".
inline const QString pane = QStringLiteral("pane");
inline const QString text = QStringLiteral("text");
inline const QString reason = QStringLiteral("reason");
// The dictation clip, "dictationNotHeard" and "micLevel".
inline const QString audio = QStringLiteral("audio");
inline const QString mime = QStringLiteral("mime");
inline const QString seconds = QStringLiteral("seconds");
inline const QString voice = QStringLiteral("voice");
inline const QString verdict = QStringLiteral("verdict");
inline const QString level = QStringLiteral("level");
// The host's number of a dictation take: "dictationAudio" may carry it, and its two answers carry it back, so
// that an answer to an older take is not pasted into the next one.
inline const QString take = QStringLiteral("take");
// The meeting audio's "start" and "stop".
inline const QString path = QStringLiteral("path");
inline const QString offsetMs = QStringLiteral("offsetMs");
inline const QString heard = QStringLiteral("heard");
// The updater's "info".
inline const QString sparkle = QStringLiteral("sparkle");
inline const QString appStore = QStringLiteral("appStore");
inline const QString phase = QStringLiteral("phase");
} // namespace key

// The host settings map ("macSettings"), in the order the host writes it.
namespace setting {
inline const QString openAtLogin = QStringLiteral("openAtLogin");
inline const QString startHidden = QStringLiteral("startHidden");
inline const QString closeQuits = QStringLiteral("closeQuits");
inline const QString meetingPrompts = QStringLiteral("meetingPrompts");
inline const QString meetingAutoStop = QStringLiteral("meetingAutoStop");
inline const QString pillMode = QStringLiteral("pillMode");
inline const QString callApps = QStringLiteral("callApps");
inline const QString mutedApps = QStringLiteral("mutedApps");
inline const QString mic = QStringLiteral("mic");
inline const QString meetingAudio = QStringLiteral("meetingAudio");
inline const QString dictationMode = QStringLiteral("dictationMode");
inline const QString dictationOn = QStringLiteral("dictationOn");
inline const QString dictationKey = QStringLiteral("dictationKey");
inline const QString dictationHandsFree = QStringLiteral("dictationHandsFree");
inline const QString dictationShortcut = QStringLiteral("dictationShortcut");
inline const QString dictationShortcutTaken = QStringLiteral("dictationShortcutTaken");
inline const QString dictationClashes = QStringLiteral("dictationClashes");
inline const QString inputMonitoring = QStringLiteral("inputMonitoring");
inline const QString postEvents = QStringLiteral("postEvents");
inline const QString dictationAllowed = QStringLiteral("dictationAllowed");
inline const QString micName = QStringLiteral("micName");
// Only in the permissions map ("permissions"), beside mic, meetingAudio, dictationAllowed and openAtLogin.
inline const QString dictation = QStringLiteral("dictation");
// Only as a "setMacSetting" key: ask again for the app named by "app".
inline const QString askForApp = QStringLiteral("askForApp");
} // namespace setting

// Values of the maps' string entries.
namespace value {
inline const QString pillNever = QStringLiteral("never");
inline const QString pillAlways = QStringLiteral("always");
inline const QString pillBack = QStringLiteral("back");
inline const QString micGranted = QStringLiteral("granted");
inline const QString micDenied = QStringLiteral("denied");
inline const QString micUndetermined = QStringLiteral("undetermined");
inline const QString modeCopy = QStringLiteral("copy");
inline const QString modeType = QStringLiteral("type");
inline const QString keyFn = QStringLiteral("fn");
inline const QString keyRightOption = QStringLiteral("rightOption");
inline const QString keyLeftOption = QStringLiteral("leftOption");
inline const QString defaultShortcutSymbol = QStringLiteral("⌃⌥Space");
// The one "dictationShortcut" value the app sends: back to the default combination.
inline const QString shortcutControlOptionSpace = QStringLiteral("controlOptionSpace");
inline const QString clashKeep = QStringLiteral("keep");
inline const QString clashUndo = QStringLiteral("undo");
inline const QString clashOpenApp = QStringLiteral("openApp");
inline const QString clashOpenKeyboard = QStringLiteral("openKeyboard");
inline const QString shortcutTaken = QStringLiteral("taken");
inline const QString shortcutSystem = QStringLiteral("system");
inline const QString shortcutModifier = QStringLiteral("modifier");
inline const QString paneMicrophone = QStringLiteral("microphone");
inline const QString paneAudio = QStringLiteral("audio");
inline const QString paneAccessibility = QStringLiteral("accessibility");
inline const QString paneInputMonitoring = QStringLiteral("inputMonitoring");
inline const QString verdictSilentMic = QStringLiteral("silentMic");
inline const QString verdictNoSpeech = QStringLiteral("noSpeech");
inline const QString verdictFarOnly = QStringLiteral("farOnly");
inline const QString failedReason = QStringLiteral("failed");
inline const QString phaseIdle = QStringLiteral("idle");
inline const QString phaseDownloading = QStringLiteral("downloading");
inline const QString phaseReady = QStringLiteral("ready");
} // namespace value

// The command ids of "menu", which the shell's command dispatcher runs.
namespace menu {
inline const QString settings = QStringLiteral("settings");
inline const QString palette = QStringLiteral("palette");
inline const QString record = QStringLiteral("record");
inline const QString quickNote = QStringLiteral("quickNote");
inline const QString toggleSidebar = QStringLiteral("toggleSidebar");
inline const QString back = QStringLiteral("back");
inline const QString home = QStringLiteral("home");
inline const QString notes = QStringLiteral("notes");
inline const QString todo = QStringLiteral("todo");
inline const QString askAi = QStringLiteral("askAi");
inline const QString mapActual = QStringLiteral("map.actual");
inline const QString mapZoomIn = QStringLiteral("map.zoomIn");
inline const QString mapZoomOut = QStringLiteral("map.zoomOut");
inline const QString mapFit = QStringLiteral("map.fit");
inline const QString mapFind = QStringLiteral("map.find");
inline const QString mapControls = QStringLiteral("map.controls");
inline const QString mapFold = QStringLiteral("map.fold");
inline const QString mapAllNotes = QStringLiteral("map.allNotes");
inline const QString dictationSettings = QStringLiteral("dictationSettings");
inline QStringList commands()
{
    return {settings, palette, record, quickNote, toggleSidebar, back, home, notes, todo, askAi, mapActual,
            mapZoomIn, mapZoomOut, mapFit, mapFind, mapControls, mapFold, mapAllNotes, dictationSettings};
}
} // namespace menu

} // namespace corvella::host_protocol
