// Runs the summary card's Qt Quick test against the stand-in backend: the app's backend client is replaced by
// one signed in there, the local cache and the preferences live in folders of the test's own.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "domain/notes/data/notes_repository.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

class SummaryDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
public:
    explicit SummaryDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        const QString cacheFolder = m_dir.filePath(QStringLiteral("cache"));
        scope->overrideWith(localCacheDbProvider, [cacheFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(cacheFolder); });
        const QString preferencesFile = m_dir.filePath(QStringLiteral("preferences.json"));
        scope->overrideWith(preferencesProvider, [preferencesFile](ProviderScope &) { return std::make_unique<Preferences>(preferencesFile); });
        if (!m_backend.start())
            return;
        std::unique_ptr<BackendClient> client = test::signedInClient(m_backend, QStringLiteral("summary@example.com"), m_userId);
        m_client = client.get();
        auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
        scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
    }

    bool signedIn() const { return !m_userId.isEmpty(); }

    // Stores a note with the summary (and the time of a hand edit when edited), loads it into the app's list
    // of notes and gives it.
    Q_INVOKABLE QVariant storeNote(const QString &summary, bool edited)
    {
        QJsonObject row{{"title", "Weekly"}, {"summary", summary}, {"summary_length", "medium"},
                        {"original_text", "Meeting with Jon about budget"}, {"user_id", m_userId}};
        if (edited)
            row.insert("summary_edited_at", "2026-01-01T00:00:00Z");
        const QJsonArray stored = awaitTask(m_client->from("notes").insert(QJsonArray{row}).select().execute()).rows();
        const QString id = stored.first().toObject().value("id").toString();
        return loadNote(id);
    }
    Q_INVOKABLE QVariant loadNote(const QString &id)
    {
        const std::optional<Note> note = awaitTask(m_scope->read(notesRepositoryProvider).fetchOne(id));
        if (!note)
            return QVariant();
        m_scope->read(notesProvider).edits().insertLocal(*note);
        return QVariant::fromValue(*note);
    }
    // A saved overview of the note, as the backend keeps one; gives its id.
    Q_INVOKABLE QString storeVersion(const QString &noteId, const QString &summary, const QString &origin)
    {
        const QJsonObject row{{"note_id", noteId}, {"summary", summary}, {"summary_length", "medium"}, {"origin", origin}};
        const QJsonArray stored = awaitTask(m_client->from("note_overview_versions").insert(QJsonArray{row}).select().execute()).rows();
        return stored.isEmpty() ? QString() : stored.first().toObject().value("id").toString();
    }
    Q_INVOKABLE QString storedSummary(const QString &noteId)
    {
        const auto rows = awaitTask(m_client->from("notes").select("summary").eq("id", noteId).execute()).rows();
        return rows.isEmpty() ? QString() : rows.first().toObject().value("summary").toString();
    }
    Q_INVOKABLE int versionCount(const QString &noteId)
    {
        return int(awaitTask(m_client->from("note_overview_versions").select("id").eq("note_id", noteId).execute()).rows().size());
    }
    // The next "overview" answers with the body after the delay (an empty body: the stand-in's own answer).
    Q_INVOKABLE bool answerNextOverview(int delayMs, bool cached)
    {
        QJsonObject rule{{"function", "overview"}, {"count", 1}, {"delay_ms", delayMs}};
        if (cached) {
            rule.insert("status", 200);
            rule.insert("body", QJsonObject{{"cached", true}});
        }
        return m_backend.injectFault(rule);
    }
    Q_INVOKABLE bool clearFaults() { return m_backend.clearFaults(); }

private:
    QPointer<ProviderScope> m_scope;
    QTemporaryDir m_dir;
    test::BackendFixture m_backend;
    BackendClient *m_client = nullptr;
    QString m_userId;
};

void registerSummaryDriver()
{
    qmlRegisterSingletonType<SummaryDriver>("SummaryTest", 1, 0, "SummaryDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new SummaryDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSummaryDriver)

#include "quick_summary_driver.moc"
