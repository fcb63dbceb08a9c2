// Drives the app's router and the shell's surroundings from a Qt Quick test: signs in, stands in for the
// recording session's start and finish, and records the screen views the shell logs.
#include "analytics/fake_analytics_client.h"
#include "core/providers/platform_providers.h"
#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "domain/capture/recording_flow_control.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"
#include "routed_view_test.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

// A singleton that a Qt Quick test calls from QML to steer the shell and to read back what it did.
// The constructor puts a fake analytics client and a marking flow control into the engine's
// provider scope, then listens to the router and to the finish requests of that same scope. The
// test acts through the router, the request counters and the recording state. The results come
// back as counts, the current status and the calls the fake client kept.
class ShellDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString location READ location NOTIFY changed)
public:
    explicit ShellDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        test::useRoutedViewTestScope(*m_scope, m_dir);
        m_scope->overrideWith(analyticsClientProvider, [this](ProviderScope &) {
            auto client = std::make_unique<FakeAnalyticsClient>();
            // The scope takes ownership of the client. The plain pointer kept for tabScreenViews()
            // stays null until the scope runs this factory.
            m_analytics = client.get();
            return client;
        });
        // Starting a recording here only marks the session as recording: there is no microphone.
        m_scope->overrideWith(recordingFlowControlProvider, [this](ProviderScope &) -> std::unique_ptr<RecordingFlowControl> {
            return std::make_unique<MarkingFlowControl>(*this);
        });
        connect(&router(), &Router::locationChanged, this, &ShellDriver::changed);
        // Counts changes of the request counter, not finished recordings:
        // MarkingFlowControl::finishWithoutAsking() adds nothing here.
        connect(&m_scope->read(finishRecordingRequestProvider), &RequestCounter::valueChanged, this, [this] { ++m_finishes; });
    }

    // The property needs a const getter, while router() is not const, hence the cast.
    QString location() const { return const_cast<ShellDriver *>(this)->router().location(); }

    Q_INVOKABLE void signIn() { test::signInForRouting(*m_scope); }
    Q_INVOKABLE void go(const QString &location) { router().go(location); }
    Q_INVOKABLE void push(const QString &location) { router().push(location); }
    Q_INVOKABLE void prepare(const QString &location) { router().prepare(location); }
    Q_INVOKABLE int currentBranch() { return router().currentBranch(); }
    // Measures whichever branch is current at the time of the call, so the number can change with
    // a switch of tab alone.
    Q_INVOKABLE int branchDepth() { return router().branchNavigator(router().currentBranch())->depth(); }
    Q_INVOKABLE int rootDepth() { return router().rootNavigator()->depth(); }
    Q_INVOKABLE int starts() const { return m_starts; }
    Q_INVOKABLE int finishes() const { return m_finishes; }
    Q_INVOKABLE void setStatus(int status)
    {
        // Starts from a fresh state, so every field other than the status goes back to its
        // default.
        RecordingState state;
        state.status = RecordingStatus(status);
        m_scope->read(recordingStateProvider).setState(state);
    }
    Q_INVOKABLE int status() { return m_scope->read(recordingStateProvider).state().statusIndex(); }
    Q_INVOKABLE void requestExpand() { m_scope->read(recorderExpandRequestProvider).bump(); }
    // Only bumps the request. starts() grows once something answers it by calling start() on the
    // flow control.
    Q_INVOKABLE void requestStart() { m_scope->read(startRecordingRequestProvider).bump(); }
    // The screen views the shell logged for its tabs, oldest first.
    Q_INVOKABLE QStringList tabScreenViews() const
    {
        QStringList views;
        if (!m_analytics)
            return views;
        for (const auto &call : m_analytics->calls) {
            // Keeps names that begin with a slash: "/notes" would be listed, "notes" would not.
            if (call.kind == QLatin1String("screen_view") && call.name.startsWith(QLatin1Char('/')))
                views << call.name;
        }
        return views;
    }

signals:
    void changed();

private:
    // Marks the session as recording on a start; a finish is left to the recorder panel, as the shell's is.
    class MarkingFlowControl final : public RecordingFlowControl
    {
    public:
        explicit MarkingFlowControl(ShellDriver &driver)
            : m_driver(driver)
        {
        }
        QCoro::Task<bool> start() override
        {
            ++m_driver.m_starts;
            // The status is set before the task returns true, so a caller that awaits the start
            // already finds the session recording.
            m_driver.setStatus(int(RecordingStatus::recording));
            co_return true;
        }
        QCoro::Task<> finishWithoutAsking() override { co_return; }

    private:
        ShellDriver &m_driver;
    };

    Router &router() { return m_scope->read(appRouterProvider).router(); }

    ProviderScope *m_scope;
    // Bound before the constructor body runs, which hands it to the test scope.
    const QTemporaryDir &m_dir = test::folderUntilExit();
    FakeAnalyticsClient *m_analytics = nullptr;
    int m_starts = 0;
    int m_finishes = 0;
};

static void registerShellDriver()
{
    // The engine owns the returned driver, and each engine gets one bound to its own scope.
    qmlRegisterSingletonType<ShellDriver>("ShellTest", 1, 0, "ShellDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new ShellDriver(ProviderScope::ofEngine(engine));
    });
}
// Runs while the application object is being constructed, so the type is known before a test loads
// QML that imports it.
Q_COREAPP_STARTUP_FUNCTION(registerShellDriver)

#include "shell_driver.moc"
