#pragma once

#include "host/tray/popover_shell.h"

#include <QPointer>

namespace corvella {

class Dictation;
class MacShell;

// The panel's actions over the host's shell object. The switches go through the shell's own answers to the
// app's settings calls, so that the panel and the settings pages change a setting the same way.
class MacShellPopoverShell final : public PopoverShell
{
public:
    // Neither is owned; dictation may be missing (then takes are typed and the shortcut is the default).
    MacShellPopoverShell(MacShell &shell, const Dictation *dictation);

    QString dictationHint() const override;
    bool dictationCopies() const override;
    QString shortcutSymbol() const override;
    void turnOnDictation() override;
    void turnOffDictation() override;
    void setDictationKey(const QString &key) override;
    void setDictationHandsFree(bool on) override;
    void toggleMeetingPrompts() override;
    void toggleMeetingAutoStop() override;
    void toggleOpenAtLogin() override;
    void flipPillHidden() override;
    void dictationSecondChance() override;

private:
    void call(const QString &method, const QVariantMap &arguments);

    QPointer<MacShell> m_shell;
    const Dictation *m_dictation;
};

} // namespace corvella
