#pragma once

#include "host/meeting/meeting_detector.h"
#include "host/meeting/panel_meeting_cards.h"
#include "host/meeting/preferences_meeting_settings.h"

#include <memory>

namespace corvella {

class FloatingViewsEngine;
class MeetingShellPart;
class Preferences;
class SoundServer;

// What the host needs to notice calls in other applications and show their cards, made together for the
// program's life: the cards, the kept settings and the detector.
class MeetingCalls
{
public:
    // None is owned.
    MeetingCalls(SoundServer &server, Preferences &preferences, FloatingViewsEngine &views);
    ~MeetingCalls();

    // The shell's part for calls, on the wall clock; it must go before this.
    std::unique_ptr<MeetingShellPart> makeShellPart();

private:
    PanelMeetingCards m_cards;
    PreferencesMeetingSettings m_settings;
    MeetingDetector m_detector;
};

} // namespace corvella
