// Runs the extracted sections' Qt Quick test against the stand-in backend: the app's backend client is
// replaced by one signed in there, the to-do list is the real one, the local cache and the preferences live in
// folders of the test's own, and the vocabulary remembers every correction it is given.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/providers/platform_providers.h"
#include "core/session/session_providers.h"
#include "core/sync/outbox_drainer.h"
#include "domain/notes/data/notes_repository.h"
#include "features/notes/extraction/note_chat_openers.h"
#include "domain/chat/state/note_documents_provider.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "features/notes/summary/summary_regenerations.h"
#include "domain/vocabulary/data/vocabulary_capture.h"
#include "domain/tasks/link/tasks_todo_mirror.h"
#include "features/notes/summarize/tasks_todo_promoter.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"
#include "signed_in_scope.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

// Every correction is captured, under an id of its own.
class RememberingVocabulary : public VocabularyCapture
{
public:
    QCoro::Task<std::optional<QString>> capture(QString term, QString, QString) override
    {
        co_return QStringLiteral("capture-") + term;
    }
    QCoro::Task<> undo(QString) override { co_return; }
};

// Counts the chat sheets opened and closes each at once.
class CountingChatSheet : public NoteChatSeams
{
public:
    int opened = 0;
    QCoro::Task<> showChatSheet(QPointer<QQuickItem>, NoteChatRequest) override
    {
        ++opened;
        co_return;
    }
};

class ExtractionDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
public:
    explicit ExtractionDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        const QString cacheFolder = m_dir.filePath(QStringLiteral("cache"));
        scope->overrideWith(localCacheDbProvider, [cacheFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(cacheFolder); });
        const QString preferencesFile = m_dir.filePath(QStringLiteral("preferences.json"));
        scope->overrideWith(preferencesProvider, [preferencesFile](ProviderScope &) { return std::make_unique<Preferences>(preferencesFile); });
        scope->overrideWith(vocabularyCaptureProvider, [](ProviderScope &) { return std::make_unique<RememberingVocabulary>(); });
        scope->overrideWith(noteChatSeamsProvider, [this](ProviderScope &) {
            auto sheet = std::make_unique<CountingChatSheet>();
            m_chat = sheet.get();
            return std::unique_ptr<NoteChatSeams>(std::move(sheet));
        });
        installTasksTodoMirror(*scope);
        installTasksTodoPromoter(*scope);
        if (!m_backend.start())
            return;
        m_client = test::provideSignedInClient(*scope, m_backend, QStringLiteral("extraction@example.com"), m_userId);
    }

    bool signedIn() const { return !m_userId.isEmpty(); }

    // Stores a note with the extraction (JSON text) and transcript, loads it into the app's list and gives it.
    Q_INVOKABLE QVariant storeNote(const QString &extractions, const QString &transcript)
    {
        const QJsonObject row{{"title", "Weekly"}, {"summary", "Jon and Ada met."}, {"original_text", transcript},
                              {"extractions", QJsonDocument::fromJson(extractions.toUtf8()).object()}, {"user_id", m_userId}};
        const QJsonArray stored = awaitTask(m_client->from("notes").insert(QJsonArray{row}).select().execute()).rows();
        return loadNote(stored.first().toObject().value("id").toString());
    }
    Q_INVOKABLE QVariant loadNote(const QString &id)
    {
        const std::optional<Note> note = awaitTask(m_scope->read(notesRepositoryProvider).fetchOne(id));
        if (!note)
            return QVariant();
        m_scope->read(notesProvider).edits().insertLocal(*note);
        return QVariant::fromValue(*note);
    }
    // The note as the app's list holds it now.
    Q_INVOKABLE QVariant listedNote(const QString &id)
    {
        for (const Note &note : m_scope->read(notesProvider).notes()) {
            if (note.id() == id)
                return QVariant::fromValue(note);
        }
        return QVariant();
    }
    // A column of the stored note as JSON text.
    Q_INVOKABLE QString stored(const QString &id, const QString &column)
    {
        const auto rows = awaitTask(m_client->from("notes").select(column).eq("id", id).execute()).rows();
        if (rows.isEmpty())
            return QString();
        const QJsonValue value = rows.first().toObject().value(column);
        if (value.isString())
            return value.toString();
        return QString::fromUtf8(value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                                                  : QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    }
    Q_INVOKABLE QVariantList tasksOf(const QString &noteId)
    {
        QVariantList tasks;
        for (const QJsonValue &row : awaitTask(m_client->from("tasks").select().eq("note_id", noteId).order("created_at").execute()).rows())
            tasks.append(row.toObject().toVariantMap());
        return tasks;
    }
    Q_INVOKABLE bool storeTask(const QString &noteId, const QString &itemId, const QString &text, bool done)
    {
        QJsonObject row{{"note_id", noteId}, {"source", "note"}, {"source_item_id", itemId}, {"text", text}};
        if (done)
            row.insert("completed_at", "2026-01-02T00:00:00Z");
        return !awaitTask(m_client->from("tasks").insert(row).select().execute()).rows().isEmpty();
    }
    Q_INVOKABLE void storeSession(const QString &noteId, const QString &title)
    {
        const QString sessionId = awaitTask(m_client->from("chat_sessions").insert(QJsonObject{{"title", title}, {"scope", "note"}})
                                                .select().single().execute()).row()->value("id").toString();
        awaitTask(m_client->from("chat_session_notes").insert(QJsonObject{{"session_id", sessionId}, {"note_id", noteId}}).execute());
        if (m_scope->exists(noteSessionsProvider, noteId))
            m_scope->read(noteSessionsProvider, noteId).reload();
    }
    Q_INVOKABLE int chatSheetsOpened() const { return m_chat ? m_chat->opened : 0; }
    Q_INVOKABLE bool failNext(const QString &table, const QString &method)
    {
        return m_backend.injectFault(QJsonObject{{"table", table}, {"method", method}, {"status", 500}, {"count", 1}});
    }
    Q_INVOKABLE bool failNextFunction(const QString &name)
    {
        return m_backend.injectFault(QJsonObject{{"function", name}, {"status", 500}, {"count", 1}});
    }
    Q_INVOKABLE bool clearFaults() { return m_backend.clearFaults(); }
    // The next write of a note never reaches the backend, as when the network is down.
    Q_INVOKABLE bool dropNextNoteWrite()
    {
        return m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"drop", "before"}, {"count", 1}});
    }
    // Sends what waits in the outbox, as the app does when the network returns; true when nothing is left.
    Q_INVOKABLE bool drainOutbox() { return awaitTask(m_scope->read(outboxDrainerProvider).drain()); }
    // Marks the note's summary as being written again, as a run in progress does.
    Q_INVOKABLE void setRegenerating(const QString &noteId, bool running)
    {
        SummaryRegenerations &flags = m_scope->read(summaryRegeneratingProvider);
        if (running)
            flags.start(noteId);
        else
            flags.finish(noteId);
    }

private:
    QPointer<ProviderScope> m_scope;
    QTemporaryDir m_dir;
    test::BackendFixture m_backend;
    BackendClient *m_client = nullptr;
    QString m_userId;
    CountingChatSheet *m_chat = nullptr;
};

void registerExtractionDriver()
{
    qmlRegisterSingletonType<ExtractionDriver>("ExtractionTest", 1, 0, "ExtractionDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new ExtractionDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerExtractionDriver)

#include "quick_extraction_driver.moc"
