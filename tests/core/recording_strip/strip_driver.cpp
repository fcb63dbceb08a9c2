// Drives the app's router and recorder state from a Qt Quick test.
#include "core/recording_strip/recording_state.h"
#include "core/router/manual_auth_session_source.h"
#include "core/router/app_router.h"
#include "providers/provider_scope.h"

#include <QCoreApplication>
#include <QQmlEngine>

using namespace corvella;

// Lets a Qt Quick test move the app about and set its recording state. It writes to the providers
// of the engine's own scope, so the QML under test sees the changes as it would in the app.
class StripDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int expandRequests READ expandRequests NOTIFY changed)
    Q_PROPERTY(QString location READ location NOTIFY changed)
public:
    explicit StripDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        // Both properties share one change signal, so a change in either makes bindings on both
        // read again.
        connect(&scope->read(recorderExpandRequestProvider), &RequestCounter::valueChanged, this, &StripDriver::changed);
        connect(&router(), &Router::locationChanged, this, &StripDriver::changed);
    }

    int expandRequests() const { return m_scope->read(recorderExpandRequestProvider).value(); }
    // The cast only serves to call the non-const router(); nothing is modified.
    QString location() const { return const_cast<StripDriver *>(this)->router().location(); }

    Q_INVOKABLE void signIn()
    {
        // With any other session source the cast gives null and the call does nothing.
        if (auto *session = dynamic_cast<ManualAuthSessionSource *>(&m_scope->read(authSessionSourceProvider)))
            session->setSignedIn(true);
    }
    Q_INVOKABLE void go(const QString &location) { router().go(location); }
    Q_INVOKABLE void push(const QString &location) { router().push(location); }
    Q_INVOKABLE void record(int seconds, bool paused = false)
    {
        m_scope->read(recordingStateProvider)
            .setState({paused ? RecordingStatus::paused : RecordingStatus::recording, std::chrono::seconds(seconds)});
    }
    Q_INVOKABLE void stop() { m_scope->read(recordingStateProvider).setState({}); }

signals:
    void changed();

private:
    Router &router() { return m_scope->read(appRouterProvider).router(); }

    // Not owned, so the scope must outlive the driver.
    ProviderScope *m_scope;
};

static void registerStripDriver()
{
    // The QML engine owns the object returned here and deletes it.
    qmlRegisterSingletonType<StripDriver>("StripTest", 1, 0, "StripDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new StripDriver(ProviderScope::ofEngine(engine));
    });
}
// Runs when the application object is created, so the type is known before any QML loads.
Q_COREAPP_STARTUP_FUNCTION(registerStripDriver)

#include "strip_driver.moc"
