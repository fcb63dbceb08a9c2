#pragma once

#include "host/shell/seams/shell_settings.h"

#include <QPointer>

namespace corvella {

class InputDevices;
class LoginItem;
class MacShell;
class MicrophoneAccess;
class SyntheticPaste;

// The host's settings as the app's settings panes read and change them: the answer of "macSettings" (what
// dictation knows of itself is added by the shell), each key of "setMacSetting", and opening at login. Made
// before the shell, which owns it as one of its parts, and bound to it once the shell exists.
class MacShellSettings final : public ShellSettings
{
public:
    // None is owned; each is kept by the caller for this object's life.
    MacShellSettings(LoginItem &loginItem, MicrophoneAccess &microphone, InputDevices &inputs, SyntheticPaste &paste);
    void bind(MacShell &shell) { m_shell = &shell; }

    QVariantMap macSettings() const override;
    void setMacSetting(const QString &key, bool on, const std::optional<QString> &value,
                       const std::optional<QString> &app) override;
    bool opensAtLogin() const override;
    void toggleOpenAtLogin() override;

private:
    LoginItem &m_loginItem;
    MicrophoneAccess &m_microphone;
    InputDevices &m_inputs;
    SyntheticPaste &m_paste;
    QPointer<MacShell> m_shell;
};

} // namespace corvella
