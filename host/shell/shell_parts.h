#pragma once

#include "host/shell/seams/shell_dictation.h"
#include "host/shell/seams/shell_meeting.h"
#include "host/shell/seams/shell_meeting_audio.h"
#include "host/shell/seams/shell_menus.h"
#include "host/shell/seams/shell_recording_bar.h"
#include "host/shell/seams/shell_settings.h"
#include "host/shell/seams/shell_tray.h"

#include <memory>

namespace corvella {

class AppRestarter;
class MicrophoneAccess;
class Preferences;
class SettingsPages;

// The parts of the host the shell drives, each doing nothing until the host has it, and the desktop services
// it answers from (not owned).
struct ShellParts
{
    std::unique_ptr<ShellMeeting> meeting = std::make_unique<ShellMeeting>();
    std::unique_ptr<ShellMeetingAudio> meetingAudio = std::make_unique<ShellMeetingAudio>();
    std::unique_ptr<ShellRecordingBar> bar = std::make_unique<ShellRecordingBar>();
    std::unique_ptr<ShellMenus> menus = std::make_unique<ShellMenus>();
    std::unique_ptr<ShellTray> tray = std::make_unique<ShellTray>();
    std::unique_ptr<ShellDictation> dictation = std::make_unique<ShellDictation>();
    std::unique_ptr<ShellSettings> settings = std::make_unique<ShellSettings>();
};

struct ShellServices
{
    Preferences &preferences;
    MicrophoneAccess &microphone;
    SettingsPages &settingsPages;
    AppRestarter &restarter;
};

} // namespace corvella
