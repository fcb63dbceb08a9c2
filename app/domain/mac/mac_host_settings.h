#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace corvella {

// The host's settings as the desktop panes, the dictation screen and the permission guide read them
// ("macSettings"). Each field holds what the app assumes when the host leaves it out or sends another type.
struct MacHostSettings
{
    bool openAtLogin = false;
    bool startHidden = false;
    bool closeQuits = false;
    bool meetingPrompts = false;
    bool meetingAutoStop = false;
    QString pillMode = QStringLiteral("back");
    QStringList callApps;
    QStringList mutedApps;
    QString mic = QStringLiteral("undetermined");
    bool meetingAudio = false;
    // Only a store build copies the text instead of pasting it, and it says so.
    QString dictationMode = QStringLiteral("type");
    bool dictationOn = false;
    QString dictationKey = QStringLiteral("fn");
    bool dictationHandsFree = false;
    QString dictationShortcut = QStringLiteral("⌃⌥Space");
    bool dictationShortcutTaken = false;
    // The key-clash list: its maps as they came; entries that are not maps are dropped.
    QVariantList dictationClashes;
    bool inputMonitoring = false;
    bool postEvents = false;
    // The host echoes what the app last sent; a host that has not been told yet does not hold dictation back.
    bool dictationAllowed = true;
    QString micName;
};

// The host's answer to "permissions", read by the first-run set-up sheet.
struct MacPermissions
{
    QString mic = QStringLiteral("undetermined");
    bool meetingAudio = false;
    bool dictation = false;
    bool dictationAllowed = true;
    bool openAtLogin = false;
};

} // namespace corvella
