// Runs the note chat's Qt Quick test against the stand-in backend: the app's backend client is one signed in
// there, its assistant calls go there, and the local cache lives in a folder of the test's own.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/config/env.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/widgets/app_toast.h"
#include "domain/notes/models/note.h"
#include "features/chat/note_document_mode_install.h"
#include "providers/provider_scope.h"
#include "signed_in_scope.h"
#include "stand_in_environment.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

QCoro::Task<QString> noteChatTestDeviceId()
{
    co_return QStringLiteral("device-note-chat");
}

class NoteChatDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
public:
    explicit NoteChatDriver(ProviderScope *scope)
    {
        const QString cacheFolder = m_dir.filePath(QStringLiteral("cache"));
        scope->overrideWith(localCacheDbProvider, [cacheFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(cacheFolder); });
        if (!m_backend.start())
            return;
        // The app's own reachability check asks the stand-in, so the sheet's network guard lets questions go.
        test::loadStandInEnvironment(m_backend, m_dir.path());
        m_client = test::provideSignedInClient(*scope, m_backend, QStringLiteral("noter@example.com"), m_userId);
        scope->overrideWith(apiClientProvider, [](ProviderScope &owner) {
            ApiClientOptions options;
            options.deviceId = noteChatTestDeviceId;
            return std::make_unique<ApiClient>(owner.read(supabaseClientProvider), options);
        });
        // Drafts are written as the app writes them.
        installNoteDocumentMode(*scope);
    }

    bool signedIn() const { return !m_userId.isEmpty(); }

    Q_INVOKABLE void clear()
    {
        AppToast::overrideStatusForTesting(QString());
        m_backend.clearFaults();
        if (m_client)
            test::clearTables(*m_client, {QStringLiteral("tasks"), QStringLiteral("chat_sessions"), QStringLiteral("notes"),
                                          QStringLiteral("user_styles")});
    }
    // A note of the signed-in user, as the sheet's opener hands it over.
    Q_INVOKABLE QVariant storeNote(const QString &title, const QString &text)
    {
        const QJsonObject row{{"title", title}, {"original_text", text}, {"user_id", m_userId}};
        const QJsonArray stored = awaitTask(m_client->from("notes").insert(QJsonArray{row}).select().execute()).rows();
        return stored.isEmpty() ? QVariant() : QVariant::fromValue(Note::fromJson(stored.first().toObject()));
    }
    // A conversation linked to the note, as an earlier question or draft left it.
    Q_INVOKABLE QString storeNoteSession(const QString &noteId, const QString &title, const QString &kind)
    {
        const QJsonObject row{{"title", title}, {"scope", "selected"}, {"user_id", m_userId}, {"kind", kind}};
        const QJsonArray stored = awaitTask(m_client->from("chat_sessions").insert(QJsonArray{row}).select().execute()).rows();
        if (stored.isEmpty())
            return {};
        const QString id = stored.first().toObject().value("id").toString();
        awaitTask(m_client->from("chat_session_notes").insert(QJsonArray{QJsonObject{{"session_id", id}, {"note_id", noteId}}}).execute());
        return id;
    }
    // Rows the backend holds: maps of the table's columns.
    Q_INVOKABLE QVariantList rows(const QString &table)
    {
        const auto reply = m_backend.request("GET", QStringLiteral("/rest/v1/") + table + QStringLiteral("?select=*"), {}, m_backend.serviceKey());
        QVariantList list;
        for (const QJsonValue &row : reply.array())
            list.append(row.toObject().toVariantMap());
        return list;
    }
    // The next reply of the function streams these pieces instead, the given time apart.
    Q_INVOKABLE bool scriptReply(const QString &function, const QStringList &chunks, int intervalMs)
    {
        return m_backend.injectFault(QJsonObject{{"function", function}, {"status", 200},
                                                 {"chunks", QJsonArray::fromStringList(chunks)}, {"interval_ms", intervalMs}});
    }
    // The next call of the function is refused with this status.
    Q_INVOKABLE bool failNext(const QString &function, int status)
    {
        return m_backend.injectFault(QJsonObject{{"function", function}, {"status", status}, {"body", QJsonObject{{"error", "refused"}}}});
    }
    // The next reply of the function streams these pieces under this session, then its connection drops.
    Q_INVOKABLE bool cutNextStream(const QString &function, const QStringList &chunks, const QString &sessionId)
    {
        return m_backend.injectFault(QJsonObject{{"function", function}, {"status", 200}, {"drop", "after"},
                                                 {"headers", QJsonObject{{"x-session-id", sessionId}}},
                                                 {"chunks", QJsonArray::fromStringList(chunks)}, {"interval_ms", 20}});
    }
    // The next insert into the table is refused with this status.
    Q_INVOKABLE bool failNextInsert(const QString &table, int status)
    {
        return m_backend.injectFault(QJsonObject{{"table", table}, {"method", "POST"}, {"status", status},
                                                 {"body", QJsonObject{{"message", "refused"}}}});
    }
    // The next reply of the function drops its connection after its head.
    Q_INVOKABLE bool dropNext(const QString &function)
    {
        return m_backend.injectFault(QJsonObject{{"function", function}, {"drop", "after"}});
    }

private:
    QTemporaryDir m_dir;
    test::BackendFixture m_backend;
    BackendClient *m_client = nullptr;
    QString m_userId;
};

void registerNoteChatDriver()
{
    qmlRegisterSingletonType<NoteChatDriver>("NoteChatTest", 1, 0, "NoteChatDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new NoteChatDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerNoteChatDriver)

#include "note_chat_quick_driver.moc"
