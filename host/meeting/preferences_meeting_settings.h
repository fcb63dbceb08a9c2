#pragma once

#include "host/meeting/meeting_settings_store.h"

namespace corvella {

class Preferences;

// The meeting settings in the host's own preferences, beside the host's other settings.
class PreferencesMeetingSettings final : public MeetingSettingsStore
{
public:
    // Not owned.
    explicit PreferencesMeetingSettings(Preferences &preferences);

    void setPromptsOff(bool off) override;
    void setAutoStopOff(bool off) override;
    QStringList mutedApps() const override;
    void setMutedApps(const QStringList &names) override;
    void forgetMutedApps() override;

private:
    Preferences &m_preferences;
};

} // namespace corvella
