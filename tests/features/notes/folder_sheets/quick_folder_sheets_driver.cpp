// Runs the folder sheets' Qt Quick test against the stand-in backend: the app's backend client is replaced by
// one signed in there, and the local cache lives in a folder of the test's own.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "domain/folders/state/folders_notifier.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QVariantList>

using namespace corvella;

namespace {

class FolderSheetsDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
public:
    explicit FolderSheetsDriver(ProviderScope *scope)
    {
        const QString cacheFolder = m_dir.filePath(QStringLiteral("cache"));
        scope->overrideWith(localCacheDbProvider, [cacheFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(cacheFolder); });
        m_scope = scope;
        if (!m_backend.start())
            return;
        std::unique_ptr<BackendClient> client = test::signedInClient(m_backend, QStringLiteral("ada@example.com"), m_userId);
        m_client = client.get();
        auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
        scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
    }

    bool signedIn() const { return !m_userId.isEmpty(); }

    Q_INVOKABLE void clearFolders()
    {
        if (m_client)
            test::clearTables(*m_client, {QStringLiteral("notes"), QStringLiteral("folders")});
    }
    // Stores a folder as another device would (an empty colour or icon: none); returns its id.
    Q_INVOKABLE QString storeFolder(const QString &name, const QString &color, const QString &icon, int sortOrder)
    {
        const auto orNull = [](const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); };
        const QJsonObject row{{"name", name}, {"color", orNull(color)}, {"icon", orNull(icon)}, {"sort_order", sortOrder}, {"user_id", m_userId}};
        const QJsonArray stored = awaitTask(m_client->from("folders").insert(QJsonArray{row}).select().execute()).rows();
        return stored.isEmpty() ? QString() : stored.first().toObject().value("id").toString();
    }
    // The next folder write is answered only after the delay.
    Q_INVOKABLE bool delayNextFolderWrite(int milliseconds)
    {
        return m_backend.injectFault(QJsonObject{{"table", "folders"}, {"method", "POST"}, {"delay_ms", milliseconds}, {"count", 1}});
    }
    // Stores a note in the folder (an empty id: unfiled); returns its id.
    Q_INVOKABLE QString storeNote(const QString &folderId)
    {
        const QJsonObject row{{"title", "A note"}, {"folder_id", folderId.isEmpty() ? QJsonValue() : QJsonValue(folderId)}, {"user_id", m_userId}};
        const QJsonArray stored = awaitTask(m_client->from("notes").insert(QJsonArray{row}).select().execute()).rows();
        return stored.isEmpty() ? QString() : stored.first().toObject().value("id").toString();
    }
    // The folder the backend files the note in, or an empty text for unfiled.
    Q_INVOKABLE QString storedNoteFolder(const QString &noteId)
    {
        const auto reply = m_backend.request("GET", QStringLiteral("/rest/v1/notes?select=folder_id&id=eq.") + noteId, {}, m_backend.serviceKey());
        return reply.array().isEmpty() ? QString() : reply.array().first().toObject().value("folder_id").toString();
    }
    // Every note write is answered only after the delay, until the faults are cleared.
    Q_INVOKABLE bool delayNoteWrites(int milliseconds)
    {
        return m_backend.injectFault(QJsonObject{{"table", "notes"}, {"method", "PATCH"}, {"delay_ms", milliseconds}, {"count", -1}});
    }
    Q_INVOKABLE bool clearFaults() { return m_backend.clearFaults(); }
    // The app's folder list reads the backend again, as another screen would have made it do.
    Q_INVOKABLE void refreshFolders()
    {
        if (m_scope)
            awaitTask(m_scope->read(foldersProvider).refresh());
    }
    // The folders the backend holds, in their order: maps with name, color and icon.
    Q_INVOKABLE QVariantList storedFolders()
    {
        const auto reply = m_backend.request("GET", QStringLiteral("/rest/v1/folders?select=*&order=sort_order"), {}, m_backend.serviceKey());
        QVariantList folders;
        for (const QJsonValue &row : reply.array())
            folders.append(row.toObject().toVariantMap());
        return folders;
    }

private:
    QPointer<ProviderScope> m_scope;
    QTemporaryDir m_dir;
    test::BackendFixture m_backend;
    BackendClient *m_client = nullptr;
    QString m_userId;
};

void registerFolderSheetsDriver()
{
    qmlRegisterSingletonType<FolderSheetsDriver>("FolderSheetsTest", 1, 0, "FolderSheetsDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new FolderSheetsDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerFolderSheetsDriver)

#include "quick_folder_sheets_driver.moc"
