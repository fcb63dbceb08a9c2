// Runs the voice sheet's Qt Quick test with a recorder and transcription of the test's own, so the sheet
// shows and closes as it does in the app without a real input starting; the remote switch that offers the
// microphone is set by the test.
#include "app_folders/app_folders.h"
#include "core/services/app_config_service.h"
#include "domain/audio/recorder/mic_recorder.h"
#include "features/chat/chat_voice_parts.h"
#include "providers/provider_scope.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>

#include <qcoro/qcorosignal.h>

using namespace corvella;

namespace {

// What the test sets and reads back, shared by the parts and the driver.
struct VoiceScript
{
    bool allowed = true;
    int releases = 0;
    int requests = 0;
    QString transcript = QStringLiteral("what did I decide about the budget");
};

// Writes a clip of plain bytes where the sheet asks, as a finished take would be.
class ViewTestRecorder : public MicRecorder
{
    Q_OBJECT
public:
    explicit ViewTestRecorder(std::shared_ptr<VoiceScript> script)
        : m_script(std::move(script))
    {
    }
    QCoro::Task<bool> hasPermission(bool) override
    {
        const bool answer = m_script->allowed;
        co_return answer;
    }
    void start(const RecorderConfig &, const QString &path) override
    {
        m_path = path;
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(8000, 'a'));
    }
    void stop() override
    {
        QMetaObject::invokeMethod(this, [this] { emit stopped(m_path); }, Qt::QueuedConnection);
    }
    void pause() override {}
    void resume() override {}
    double takeLevelDbfs() override { return -30; }
    qint64 audioBytesTaken() const override { return 8000; }
    void release() override { ++m_script->releases; }

private:
    std::shared_ptr<VoiceScript> m_script;
    QString m_path;
};

// A transcription that answers only when the test lets it.
class ViewTestVoiceParts : public QObject, public ChatVoiceParts
{
    Q_OBJECT
public:
    explicit ViewTestVoiceParts(std::shared_ptr<VoiceScript> script)
        : m_script(std::move(script))
    {
    }
    std::unique_ptr<MicRecorder> makeRecorder() override { return std::make_unique<ViewTestRecorder>(m_script); }
    QCoro::Task<QString> transcribe(QByteArray, double, QString) override
    {
        ++m_script->requests;
        co_await qCoro(this, &ViewTestVoiceParts::answered);
        const QString transcript = m_script->transcript;
        co_return transcript;
    }

signals:
    void answered();

private:
    std::shared_ptr<VoiceScript> m_script;
};

class VoiceDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int releases READ releases NOTIFY changed)
    Q_PROPERTY(int requests READ requests NOTIFY changed)
    Q_PROPERTY(int revision MEMBER m_revision NOTIFY changed)
public:
    explicit VoiceDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        auto script = m_script;
        auto parts = m_parts;
        scope->overrideWith(chatVoicePartsProvider, [script, parts](ProviderScope &) {
            auto made = std::make_unique<ViewTestVoiceParts>(script);
            *parts = made.get();
            return made;
        });
        auto record = m_record;
        scope->overrideWith(appConfigServiceProvider, [record](ProviderScope &) {
            return std::make_unique<AppConfigService>(
                [record]() -> QCoro::Task<QByteArray> { co_return QJsonDocument(*record).toJson(); }, nullptr);
        });
        connect(&scope->read(appConfigServiceProvider), &AppConfigService::revisionPublished, this, [this](int revision) {
            m_revision = revision;
            emit changed();
        });
    }

    int releases() const { return m_script->releases; }
    int requests() const { return m_script->requests; }

    // Fetches a remote record holding these keys (texts, as the backend sends them); watch `revision`.
    Q_INVOKABLE void useRecord(const QVariantMap &keys)
    {
        *m_record = QJsonObject::fromVariantMap(keys);
        m_scope->read(appConfigServiceProvider).refresh();
    }
    Q_INVOKABLE void reset(bool allowed)
    {
        *m_script = VoiceScript();
        m_script->allowed = allowed;
        emit changed();
    }
    // The transcription asked for answers now.
    Q_INVOKABLE void answer()
    {
        if (*m_parts)
            emit (*m_parts)->answered();
    }
    Q_INVOKABLE int clipsLeft() const
    {
        return int(QDir(AppFolders::standard().temporaryFolder()).entryList({QStringLiteral("chat_voice_*")}, QDir::Files).size());
    }
    // Polled by the test, which has no signal for the counters the parts keep.
    Q_INVOKABLE void refresh() { emit changed(); }

signals:
    void changed();

private:
    QPointer<ProviderScope> m_scope;
    std::shared_ptr<VoiceScript> m_script = std::make_shared<VoiceScript>();
    std::shared_ptr<QJsonObject> m_record = std::make_shared<QJsonObject>();
    std::shared_ptr<ViewTestVoiceParts *> m_parts = std::make_shared<ViewTestVoiceParts *>(nullptr);
    int m_revision = 0;
};

void registerVoiceDriver()
{
    test::useUnreachableAppEnvironment(test::folderUntilExit());
    qmlRegisterSingletonType<VoiceDriver>("VoiceTest", 1, 0, "VoiceDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new VoiceDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerVoiceDriver)

#include "voice_quick_driver.moc"
