// Stands in for the host program in a Qt Quick test: the host's ends of the process's channels, so that the
// views' own ends (the window insets') are the app's, and the host's calls reach them as in the app.
#include "fake_host_channels.h"

#include <QGuiApplication>
#include <QClipboard>
#include <QQmlEngine>

using namespace corvella;

class HostDriver : public QObject
{
    Q_OBJECT
public:
    HostDriver()
        : m_host(HostChannels::process())
    {
    }

    // The host's call of method on channel with one value; the answer is not waited for.
    Q_INVOKABLE void call(const QString &channel, const QString &method, const QVariant &argument = QVariant())
    {
        [](QPointer<HostDriver> self, HostChannel *end, QString name, QVariant value) -> QCoro::Task<void> {
            try {
                co_await end->invoke(name, value);
            } catch (...) {
            }
            if (self)
                ++self->m_answered;
        }(this, &m_host.hostEnd(channel), method, argument);
    }
    Q_INVOKABLE int answered() const { return m_answered; }
    Q_INVOKABLE QStringList windowQuestions() const { return m_host.methodsOn(HostChannels::window); }
    Q_INVOKABLE void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }

private:
    test::FakeHostChannels m_host;
    int m_answered = 0;
};

static void registerHostDriver()
{
    qmlRegisterSingletonType<HostDriver>("HostTest", 1, 0, "HostDriver", [](QQmlEngine *, QJSEngine *) -> QObject * {
        return new HostDriver();
    });
}
Q_COREAPP_STARTUP_FUNCTION(registerHostDriver)

#include "host_driver.moc"
