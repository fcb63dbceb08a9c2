/*
 * Stores the meeting settings as two flags and one list of names, each under its own key in the
 * preferences. The keys are how saved values are found again, so renaming one loses what was kept
 * under it.
 */
#include "host/meeting/preferences_meeting_settings.h"

#include "preferences/preferences.h"

namespace corvella {

namespace {

const QString mutedKey = QStringLiteral("meetingPromptsMuted");

} // namespace

PreferencesMeetingSettings::PreferencesMeetingSettings(Preferences &preferences)
    : m_preferences(preferences)
{
}

void PreferencesMeetingSettings::setPromptsOff(bool off)
{
    m_preferences.setBool(QStringLiteral("meetingPromptsOff"), off);
}

void PreferencesMeetingSettings::setAutoStopOff(bool off)
{
    m_preferences.setBool(QStringLiteral("meetingAutoStopOff"), off);
}

QStringList PreferencesMeetingSettings::mutedApps() const
{
    return m_preferences.getStringList(mutedKey).value_or(QStringList());
}

void PreferencesMeetingSettings::setMutedApps(const QStringList &names)
{
    m_preferences.setStringList(mutedKey, names);
}

void PreferencesMeetingSettings::forgetMutedApps()
{
    // Removes the key instead of writing an empty list; mutedApps() answers an empty list either
    // way.
    m_preferences.remove(mutedKey);
}

} // namespace corvella
