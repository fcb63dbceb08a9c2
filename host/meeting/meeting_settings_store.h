#pragma once

#include <QStringList>

namespace corvella {

// Where the meeting switches and the muted applications are kept between runs. Both switches are kept
// inverted, so that a fresh installation asks and stops.
class MeetingSettingsStore
{
public:
    virtual ~MeetingSettingsStore() = default;
    virtual void setPromptsOff(bool off) = 0;
    virtual void setAutoStopOff(bool off) = 0;
    // The applications the user asked never to be asked about; empty when none were kept.
    virtual QStringList mutedApps() const = 0;
    virtual void setMutedApps(const QStringList &names) = 0;
    // Forgets the muted applications altogether.
    virtual void forgetMutedApps() = 0;
};

} // namespace corvella
