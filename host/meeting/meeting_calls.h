#pragma once

#include "host/meeting/meeting_detector.h"
#include "host/meeting/panel_meeting_cards.h"
#include "host/meeting/preferences_meeting_settings.h"

#include <QQmlEngine>

#include <memory>

namespace corvella {

class MeetingShellPart;
class Preferences;
class SoundServer;

// What the host needs to notice calls in other applications and show their cards, made together for the
// program's life: the engine of the cards' views (the host's own, apart from the app's), the cards, the kept
// settings and the detector.
class MeetingCalls
{
public:
    // Neither is owned.
    MeetingCalls(SoundServer &server, Preferences &preferences);
    ~MeetingCalls();

    // The shell's part for calls, on the wall clock; it must go before this.
    std::unique_ptr<MeetingShellPart> makeShellPart();

private:
    QQmlEngine m_views;
    PanelMeetingCards m_cards;
    PreferencesMeetingSettings m_settings;
    MeetingDetector m_detector;
};

} // namespace corvella
