// Sets up the app's providers for the translate screen's Qt Quick tests: a backend where nothing answers, a
// speaker already chosen, and a recorder and player of the test's own, so that a hold records a clip of bytes
// and a turn fails the way an unreachable server makes it fail.
#include "audio/fake_audio_player.h"
#include "core/providers/platform_providers.h"
#include "domain/audio/recorder/mic_recorder.h"
#include "domain/translate/data/translate_prefs.h"
#include "features/translate/qml/translate_home_row_model.h"
#include "features/translate/qml/translate_screen_model.h"
#include "providers/provider_scope.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QTimer>

using namespace corvella;

namespace {

// Writes a clip of bytes on start and hands it back on the next turn of the loop after stop.
class QuickClipRecorder : public MicRecorder
{
public:
    QCoro::Task<bool> hasPermission(bool) override { co_return true; }
    void start(const RecorderConfig &, const QString &path) override
    {
        m_path = path;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(8192, 'a'));
    }
    void stop() override
    {
        QTimer::singleShot(0, this, [this] { Q_EMIT stopped(m_path); });
    }
    void pause() override {}
    void resume() override {}
    double takeLevelDbfs() override { return -20; }
    qint64 audioBytesTaken() const override { return 0; }
    void release() override {}

private:
    QString m_path;
};

// The app around the home screen's row with conversation translate on and no past conversation.
class OfferedHomeRowPorts : public TranslateHomeRowPorts
{
public:
    QStringList pushed;

    bool translateAvailable() override { return true; }
    bool voiceEnabled() override { return false; }
    QString lastLang() override { return QStringLiteral("th"); }
    QCoro::Task<std::optional<TranslateSession>> latest() override { co_return std::nullopt; }
    void push(const QString &route) override { pushed << route; }
    QString location() override { return QStringLiteral("/home"); }
};

} // namespace

class TranslateDriver : public QObject
{
    Q_OBJECT
public:
    explicit TranslateDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        test::useUnreachableAppEnvironment(m_dir);
        TranslatePrefs(&m_scope->read(preferencesProvider)).setSpeaker(QStringLiteral("female"));
    }

    // The screen's model records with the test's recorder and plays on a player that plays nothing.
    Q_INVOKABLE void useFakes(QObject *model)
    {
        if (auto *screen = qobject_cast<TranslateScreenModel *>(model))
            screen->attachTo(*m_scope, std::make_unique<QuickClipRecorder>(), std::make_unique<FakeAudioPlayer>());
    }
    // The home screen's row as the app shows it once conversation translate is switched on.
    Q_INVOKABLE void offerHomeRow(QObject *model)
    {
        if (auto *row = qobject_cast<TranslateHomeRowModel *>(model))
            row->attachTo(m_homeRowPorts);
    }
    // The routes the offered row pushed.
    Q_INVOKABLE QStringList homeRowRoutes() const { return m_homeRowPorts.pushed; }

private:
    ProviderScope *m_scope;
    OfferedHomeRowPorts m_homeRowPorts;
    const QTemporaryDir &m_dir = test::folderUntilExit();
};

static void registerTranslateDriver()
{
    qmlRegisterSingletonType<TranslateDriver>("TranslateTest", 1, 0, "TranslateDriver",
                                              [](QQmlEngine *engine, QJSEngine *) -> QObject * {
                                                  return new TranslateDriver(ProviderScope::ofEngine(engine));
                                              });
}
Q_COREAPP_STARTUP_FUNCTION(registerTranslateDriver)

#include "translate_quick_driver.moc"
