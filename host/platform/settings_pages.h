#pragma once

#include <QString>

namespace corvella {

// The desktop's own settings pages the host sends people to.
enum class SettingsPage { microphone, inputMonitoring, accessibility, screenCapture, sound, keyboard };

class SettingsPages
{
public:
    virtual ~SettingsPages() = default;
    // Whether a settings program was started for the page.
    virtual bool open(SettingsPage page) = 0;

    // The page a pane name of the shell channel's "openPrivacy" asks for: every name the table does not know,
    // "audio" and the empty name among them, is the page of recording the computer's own sound.
    static SettingsPage forPane(const QString &pane);
};

} // namespace corvella
