#pragma once

#include "host/dictation/dictation_shell.h"
#include "host/shell/mac_shell.h"

#include <QPointer>

namespace corvella {

// Dictation's view of the host's shell object. Made before the shell, which owns dictation as one of its
// parts, and bound to it once the shell exists; until then nothing is sent and no one is signed in.
class MacShellDictationShell final : public DictationShell
{
public:
    void bind(MacShell &shell) { m_shell = &shell; }
    void send(const QString &method, const QVariant &argument) override
    {
        if (m_shell)
            m_shell->send(method, argument);
    }
    QString text(const QString &key, const QString &english) const override
    {
        return m_shell ? m_shell->text(key, english) : english;
    }
    bool signedIn() const override { return m_shell && m_shell->signedIn(); }
    QString recordingStatus() const override { return m_shell ? m_shell->status() : QStringLiteral("idle"); }
    QString dictationKey() const override
    {
        const QString key = m_shell ? m_shell->dictationKey() : QString();
        return key.isEmpty() ? QStringLiteral("rightOption") : key;
    }
    bool handsFree() const override { return m_shell && m_shell->dictationHandsFree(); }
    bool dictationOn() const override { return m_shell && m_shell->hostSettings().dictationOn(); }

    QString dictationShortcut() const override { return m_shell ? m_shell->dictationShortcut() : QString(); }
    // Through the shell, so that its published shortcut (which takes are started by) follows.
    void setDictationShortcut(const QString &stored) override
    {
        if (m_shell)
            m_shell->setDictationShortcut(stored);
    }

private:
    QPointer<MacShell> m_shell;
};

} // namespace corvella
