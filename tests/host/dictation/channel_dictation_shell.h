#pragma once

// The shell as the host has it, over a test's channels: what dictation sends reaches the app's hand-off, and
// the app's answers come back to the controller. Dictation is on, held on Right Alt, for a signed-in user.

#include "fake_host_channels.h"
#include "host/dictation/dictation_shell.h"

#include <QElapsedTimer>

#include <vector>

namespace corvella::test {

class ChannelDictationShell final : public DictationShell
{
public:
    explicit ChannelDictationShell(FakeHostChannels &host) : m_host(host) { }
    void send(const QString &method, const QVariant &argument) override
    {
        if (method == QLatin1String("dictationAudio"))
            ++clips;
        m_calls.push_back(m_host.hostEnd(HostChannels::shell).invoke(method, argument));
    }
    QString text(const QString &key, const QString &english) const override
    {
        Q_UNUSED(key);
        return english;
    }
    bool signedIn() const override { return true; }
    QString recordingStatus() const override { return QStringLiteral("idle"); }
    QString dictationKey() const override { return QStringLiteral("rightOption"); }
    bool handsFree() const override { return false; }
    bool dictationOn() const override { return true; }
    QString dictationShortcut() const override { return QStringLiteral("49:6144"); }
    void setDictationShortcut(const QString &stored) override { Q_UNUSED(stored); }

    // The clips handed to the app so far.
    int clips = 0;

    // The controller's clock: milliseconds since it was first read.
    static qint64 clockMs()
    {
        static QElapsedTimer clock = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return clock.elapsed();
    }

private:
    FakeHostChannels &m_host;
    // Sent without waiting; kept until the app has answered them.
    std::vector<QCoro::Task<QVariant>> m_calls;
};

} // namespace corvella::test
