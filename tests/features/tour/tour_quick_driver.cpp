// Sets up the tour page's Qt Quick tests: the page's state over fakes (a preferences file of the test's own,
// recorded events and navigation, a clock the test moves) instead of the app's providers and router.
#include "core/providers/platform_providers.h"
#include "features/tour/qml/tour_screen_state.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace corvella;

class TourDriver : public QObject
{
    Q_OBJECT
public:
    explicit TourDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        test::useUnreachableAppEnvironment(m_dir);
        // The app's preferences file is the test's own, and is read back from the file itself.
        const QString file = appPreferencesFile();
        m_scope->overrideWith(preferencesProvider, [file](ProviderScope &) { return std::make_unique<Preferences>(file); });
    }

    // What the app's preferences file holds, for a page left on the app's providers.
    Q_INVOKABLE bool appTourOpened() const { return tourWasOpened(Preferences(appPreferencesFile())); }
    Q_INVOKABLE QVariant appStoredStory() const
    {
        const std::optional<qint64> stored = Preferences(appPreferencesFile()).getInt(kTourLastStoryKey);
        return stored ? QVariant(int(*stored)) : QVariant();
    }

    // Gives the page's state fakes; stored is the story kept from an earlier opening (-1: none).
    Q_INVOKABLE void useFakes(QObject *screenState, bool autoPlay, int stored)
    {
        auto *state = qobject_cast<TourScreenState *>(screenState);
        if (!state)
            qFatal("not a tour screen state");
        m_events.clear();
        m_navigation.clear();
        m_recordRequests = 0;
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs-%1.ini").arg(++m_run)));
        if (stored >= 0)
            m_preferences->setInt(kTourLastStoryKey, stored);
        TourDeps deps;
        deps.preferences = m_preferences.get();
        deps.track = [this](const QString &name, const QVariantMap &properties) {
            m_events.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("properties"), properties}});
        };
        deps.go = [this](const QString &location) { m_navigation.append(QStringLiteral("go ") + location); };
        deps.pop = [this] { m_navigation.append(QStringLiteral("pop")); };
        deps.push = [this](const QString &location) { m_navigation.append(QStringLiteral("push ") + location); };
        deps.afterNextFrame = [](std::function<void()> run) { QTimer::singleShot(0, run); };
        deps.requestRecording = [this] { ++m_recordRequests; };
        deps.loadNotes = []() -> QCoro::Task<QList<Note>> { co_return QList<Note>{}; };
        deps.noteHasMap = [](const Note &) { return false; };
        deps.rootNavigatorMounted = [] { return true; };
        deps.openMap = [this](const Note &note) { m_navigation.append(QStringLiteral("map ") + note.title()); };
        deps.now = [this] { return m_clock; };
        state->attach(std::move(deps), autoPlay);
    }

    Q_INVOKABLE void moveClock(int ms) { m_clock += ms; }
    Q_INVOKABLE QVariantList events() const { return m_events; }
    Q_INVOKABLE QStringList navigation() const { return m_navigation; }
    Q_INVOKABLE int recordRequests() const { return m_recordRequests; }
    Q_INVOKABLE QVariant storedStory() const
    {
        const std::optional<qint64> stored = m_preferences ? m_preferences->getInt(kTourLastStoryKey) : std::nullopt;
        return stored ? QVariant(int(*stored)) : QVariant();
    }

private:
    QString appPreferencesFile() const { return m_dir.filePath(QStringLiteral("app-preferences.ini")); }

    ProviderScope *m_scope;
    const QTemporaryDir &m_dir = test::folderUntilExit();
    std::unique_ptr<Preferences> m_preferences;
    int m_run = 0;
    QVariantList m_events;
    QStringList m_navigation;
    int m_recordRequests = 0;
    qint64 m_clock = 1000;
};

static void registerTourDriver()
{
    qmlRegisterSingletonType<TourDriver>("TourTest", 1, 0, "TourDriver",
                                         [](QQmlEngine *engine, QJSEngine *) -> QObject * {
                                             return new TourDriver(ProviderScope::ofEngine(engine));
                                         });
}
Q_COREAPP_STARTUP_FUNCTION(registerTourDriver)

#include "tour_quick_driver.moc"
