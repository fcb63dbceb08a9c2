/*
 * Gives the host's settings typed getters and setters over the preferences store. Each call goes
 * straight to m_preferences with one of the keys below, and no copy is kept here. What a setting
 * means when nothing is stored is decided in the getters: flags read as false, texts fall back to
 * their defaults and lists are empty.
 */
#include "host/shell/host_settings.h"

#include "preferences/preferences.h"

namespace corvella {

namespace {

// These names are what the stored values are filed under: after a rename the old value is no
// longer found, and the setting reads as its default.
const QString startHiddenKey = QStringLiteral("startHidden");
const QString closeQuitsKey = QStringLiteral("closeQuits");
const QString pillModeKey = QStringLiteral("pillMode");
// This key and the next store the "off" state, so that a missing value, which reads as false,
// leaves the feature on.
const QString promptsOffKey = QStringLiteral("meetingPromptsOff");
const QString autoStopOffKey = QStringLiteral("meetingAutoStopOff");
const QString meetingAudioKey = QStringLiteral("meetingAudioAllowed");
const QString allowedKey = QStringLiteral("dictationAllowed");
const QString onKey = QStringLiteral("dictationOn");
const QString keyKey = QStringLiteral("dictationKey");
const QString handsFreeKey = QStringLiteral("dictationHandsFree");
const QString shortcutKey = QStringLiteral("dictationShortcut");
const QString keptKey = QStringLiteral("dictationKeptClashes");
const QString noticesKey = QStringLiteral("dictationClashNotices");

} // namespace

bool HostSettings::flag(const QString &key) const
{
    // A flag never stored and one stored as false look the same to callers.
    return m_preferences.getBool(key).value_or(false);
}

bool HostSettings::startHidden() const { return flag(startHiddenKey); }
void HostSettings::setStartHidden(bool on) { m_preferences.setBool(startHiddenKey, on); }
bool HostSettings::closeQuits() const { return flag(closeQuitsKey); }
void HostSettings::setCloseQuits(bool on) { m_preferences.setBool(closeQuitsKey, on); }

QString HostSettings::pillMode() const
{
    // The default steps in only when the store gives no string; a stored mode is returned as it
    // is, without a check against known modes.
    return m_preferences.getString(pillModeKey).value_or(defaultPillMode);
}

void HostSettings::setPillMode(const QString &mode) { m_preferences.setString(pillModeKey, mode); }
// Turned round from the stored flag: nothing stored gives false and so true here, and a stored
// true gives false.
bool HostSettings::meetingPromptsOn() const { return !flag(promptsOffKey); }
bool HostSettings::meetingAutoStopOn() const { return !flag(autoStopOffKey); }

bool HostSettings::meetingAudioAllowed() const { return flag(meetingAudioKey); }
bool HostSettings::dictationAllowed() const { return flag(allowedKey); }
void HostSettings::setDictationAllowed(bool allowed) { m_preferences.setBool(allowedKey, allowed); }
bool HostSettings::dictationOn() const { return flag(onKey); }
void HostSettings::setDictationOn(bool on) { m_preferences.setBool(onKey, on); }

QString HostSettings::dictationKey() const
{
    // As with the pill mode, the text is passed on unchecked, so turning it into a key is up to
    // the caller.
    return m_preferences.getString(keyKey).value_or(defaultKey);
}

void HostSettings::setDictationKey(const QString &key) { m_preferences.setString(keyKey, key); }
bool HostSettings::dictationHandsFree() const { return flag(handsFreeKey); }
void HostSettings::setDictationHandsFree(bool on) { m_preferences.setBool(handsFreeKey, on); }

QString HostSettings::dictationShortcut() const
{
    return m_preferences.getString(shortcutKey).value_or(defaultShortcut);
}

void HostSettings::setDictationShortcut(const QString &stored) { m_preferences.setString(shortcutKey, stored); }

QStringList HostSettings::keptClashes() const
{
    QStringList ids = m_preferences.getStringList(keptKey).value_or(QStringList());
    // Lists are stored as given and cleaned on reading: "a", "b", "a" comes back as "a", "b", with
    // the first of each kept in its place.
    ids.removeDuplicates();
    return ids;
}

void HostSettings::setKeptClashes(const QStringList &ids) { m_preferences.setStringList(keptKey, ids); }

QStringList HostSettings::clashNotices() const
{
    QStringList ids = m_preferences.getStringList(noticesKey).value_or(QStringList());
    ids.removeDuplicates();
    return ids;
}

void HostSettings::setClashNotices(const QStringList &ids) { m_preferences.setStringList(noticesKey, ids); }

} // namespace corvella
