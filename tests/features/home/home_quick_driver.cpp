// Sets up the app's providers for the home screen's Qt Quick tests: a backend where nothing answers, so that
// the screen's notes come from the samples each test gives it, and a view of the requests it leaves for
// other screens.
#include "core/recording_strip/recording_state.h"
#include "features/home/home_sources.h"
#include "domain/notes/state/notes_view_requests.h"
#include "providers/provider_scope.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

class HomeDriver : public QObject
{
    Q_OBJECT
public:
    explicit HomeDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        test::useUnreachableAppEnvironment(m_dir);
    }

    Q_INVOKABLE int recordRequests() { return m_scope->read(startRecordingRequestProvider).value(); }
    Q_INVOKABLE QString selectRequest()
    {
        return m_scope->read(selectNoteRequestProvider).pending().value_or(QString());
    }
    Q_INVOKABLE QString pendingFirstPrompt()
    {
        return m_scope->read(homeSourcesProvider).pendingFirstPrompt().value_or(QString());
    }

private:
    ProviderScope *m_scope;
    const QTemporaryDir &m_dir = test::folderUntilExit();
};

static void registerHomeDriver()
{
    qmlRegisterSingletonType<HomeDriver>("HomeTest", 1, 0, "HomeDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new HomeDriver(ProviderScope::ofEngine(engine));
    });
}
Q_COREAPP_STARTUP_FUNCTION(registerHomeDriver)

#include "home_quick_driver.moc"
