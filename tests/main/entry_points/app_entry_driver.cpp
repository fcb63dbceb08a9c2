// Runs the app's entry-point table: the app's scope with every part the app's set-up installs, signed in to
// the stand-in backend, with the app's files in a folder of the test's own. The record flow only counts its
// starts (there is no microphone), and the photo picker answers the files the test chose.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/app_update/app_update_provider.h"
#include "core/config/env.h"
#include "core/db/local_cache_db.h"
#include "core/models/timestamp.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "core/session/session_providers.h"
#include "domain/capture/recording_flow_control.h"
#include "features/imports/photo_preview/photo_picker.h"
#include "main/app_parts.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"
#include "routed_view_test.h"
#include "signed_in_scope.h"
#include "stand_in_environment.h"
#include "unreachable_app_environment.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QQmlEngine>
#include <QStandardPaths>

using namespace corvella;

namespace {

class AppEntryDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
public:
    AppEntryDriver(ProviderScope *scope, QQmlEngine *engine)
        : m_scope(scope)
    {
        const QTemporaryDir &dir = test::folderUntilExit();
        for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
            qputenv(name, dir.filePath(QString::fromLatin1(name)).toLocal8Bit());
        const QString cacheFolder = dir.filePath(QStringLiteral("cache"));
        scope->overrideWith(localCacheDbProvider, [cacheFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(cacheFolder); });
        const QString preferencesFile = dir.filePath(QStringLiteral("preferences.ini"));
        scope->overrideWith(preferencesProvider, [preferencesFile](ProviderScope &) { return std::make_unique<Preferences>(preferencesFile); });
        if (!m_backend.start())
            return;
        // The note page's suggestions strip shows only where the configuration switches it on.
        m_backend.setAppConfig(QJsonObject{{"enable_note_suggestions", true}});
        test::loadStandInEnvironment(m_backend, dir.path());

        m_client = test::provideSignedInClient(*scope, m_backend, QStringLiteral("entry@example.com"), m_userId);
        // Every part the app installs, as its start-up does; then the test's own seams in their place.
        installAppParts(*scope, *engine);
        scope->overrideWith(recordingFlowControlProvider, [this](ProviderScope &) -> std::unique_ptr<RecordingFlowControl> {
            return std::make_unique<CountingFlowControl>(m_recordStarts);
        });
        scope->overrideWith(photoPickersProvider, [this](ProviderScope &) -> std::unique_ptr<PhotoPickers> {
            return std::make_unique<ChosenFiles>(m_pickedFiles);
        });
        test::signInForRouting(*scope);
    }

    bool signedIn() const { return !m_userId.isEmpty(); }

    Q_INVOKABLE QString location() { return router().location(); }
    Q_INVOKABLE void go(const QString &location) { router().go(location); }
    Q_INVOKABLE void push(const QString &location) { router().push(location); }
    Q_INVOKABLE void pop() { router().pop(); }
    // The stand-in's release catalogue requires an update of every build (or asks nothing), checked again at once.
    Q_INVOKABLE void requireAppUpdate(bool required)
    {
        const QJsonObject macos{{"latest", QJsonObject{{"version", "900.0"}, {"build", 900000}}},
                                {"minimum", QJsonObject{{"version", "900.0"}, {"build", 900000}}},
                                {"url", "https://example.com/download"}};
        m_backend.configureAppUpdates(QJsonObject{{"platforms", required ? QJsonObject{{"macos", macos}} : QJsonObject{}}});
        AppUpdateNotifier &updates = m_scope->read(appUpdateProvider);
        QCoro::connect(updates.refresh(), &updates, [] { });
    }
    Q_INVOKABLE int recordStarts() const { return m_recordStarts; }
    Q_INVOKABLE bool ocrAvailable() const { return !QStandardPaths::findExecutable(QStringLiteral("tesseract")).isEmpty(); }

    // A note of the user's, as made elsewhere; answers its id.
    Q_INVOKABLE QString storeNote(const QString &title, const QString &text)
    {
        const QString id = test::newId();
        if (m_client) {
            awaitTask(m_client->from("notes").insert(QJsonArray{QJsonObject{
                {"id", id}, {"title", title}, {"original_text", text}, {"user_id", m_userId}}}).execute());
        }
        return id;
    }
    // A to-do of the user's, done now when done is true.
    Q_INVOKABLE void storeTask(const QString &text, bool done)
    {
        if (!m_client)
            return;
        QJsonObject row{{"id", test::newId()}, {"text", text}, {"user_id", m_userId}, {"source", "manual"}};
        if (done)
            row.insert("completed_at", Timestamp::now().toIsoString());
        awaitTask(m_client->from("tasks").insert(QJsonArray{row}).execute());
    }
    Q_INVOKABLE int storedNoteCount() { return storedNoteTexts().size(); }
    // The texts of the user's notes on the backend (title, refined and original text, one line each).
    Q_INVOKABLE QStringList storedNoteTexts()
    {
        QStringList texts;
        test::BackendFixture::Reply reply = m_backend.request("GET", QStringLiteral("/rest/v1/notes?select=*"), {}, m_backend.serviceKey());
        for (const QJsonValue &row : reply.array()) {
            const QJsonObject note = row.toObject();
            texts << note.value("title").toString() + QLatin1Char('\n') + note.value("refined_text").toString()
                         + QLatin1Char('\n') + note.value("original_text").toString();
        }
        return texts;
    }
    // A photo of printed words, for the photo picker to answer.
    Q_INVOKABLE void pickPrintedPage(const QString &text)
    {
        QImage image(1400, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(64);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignCenter, text);
        }
        const QString file = test::folderUntilExit().filePath(QStringLiteral("page.png"));
        image.save(file);
        m_pickedFiles = {file};
    }

private:
    class CountingFlowControl final : public RecordingFlowControl
    {
    public:
        explicit CountingFlowControl(int &starts)
            : m_starts(starts)
        {
        }
        QCoro::Task<bool> start() override
        {
            ++m_starts;
            co_return false;
        }
        QCoro::Task<> finishWithoutAsking() override { co_return; }

    private:
        int &m_starts;
    };

    class FixedPicker final : public PhotoPicker
    {
    public:
        explicit FixedPicker(QStringList files)
            : m_files(std::move(files))
        {
        }
        QCoro::Task<QStringList> pick(PhotoSource, int) override { co_return m_files; }

    private:
        QStringList m_files;
    };

    class ChosenFiles final : public PhotoPickers
    {
    public:
        explicit ChosenFiles(const QStringList &files)
            : m_files(files)
        {
        }
        std::unique_ptr<PhotoPicker> make(QQmlEngine *) override { return std::make_unique<FixedPicker>(m_files); }

    private:
        const QStringList &m_files;
    };

    Router &router() { return m_scope->read(appRouterProvider).router(); }

    QPointer<ProviderScope> m_scope;
    test::BackendFixture m_backend;
    BackendClient *m_client = nullptr;
    QString m_userId;
    int m_recordStarts = 0;
    QStringList m_pickedFiles;
};

void registerAppEntryDriver()
{
    qmlRegisterSingletonType<AppEntryDriver>("AppEntryTest", 1, 0, "AppEntryDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new AppEntryDriver(ProviderScope::ofEngine(engine), engine);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerAppEntryDriver)

#include "app_entry_driver.moc"
