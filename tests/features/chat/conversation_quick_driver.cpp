// Runs the conversation screen's Qt Quick test against the stand-in backend: the app's backend client is one
// signed in there, its assistant calls go there, and the local cache lives in a folder of the test's own.
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/api_providers.h"
#include "core/config/env.h"
#include "core/db/local_cache_db.h"
#include "core/session/session_providers.h"
#include "core/router/app_router.h"
#include "core/router/auth_session_source.h"
#include "core/router/manual_auth_session_source.h"
#include "domain/chat/state/chat_sessions_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/chat/state/chat_shared_state.h"
#include "router/router.h"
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

QCoro::Task<QString> conversationTestDeviceId()
{
    co_return QStringLiteral("device-conversation");
}

class ConversationDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
public:
    explicit ConversationDriver(ProviderScope *scope)
        : m_scope(scope)
    {
        const QString cacheFolder = m_dir.filePath(QStringLiteral("cache"));
        // Signed in for the router too, so that the routes a conversation opens are let through.
        scope->overrideWith(authSessionSourceProvider, [](ProviderScope &) -> std::unique_ptr<AuthSessionSource> {
            return std::make_unique<ManualAuthSessionSource>(true);
        });
        scope->overrideWith(localCacheDbProvider, [cacheFolder](ProviderScope &) { return std::make_unique<LocalCacheDb>(cacheFolder); });
        if (!m_backend.start())
            return;
        // The app's own reachability check asks the stand-in, so the screen's network guard lets questions go.
        test::loadStandInEnvironment(m_backend, m_dir.path());
        m_client = test::provideSignedInClient(*scope, m_backend, QStringLiteral("asker@example.com"), m_userId);
        scope->overrideWith(apiClientProvider, [](ProviderScope &owner) {
            ApiClientOptions options;
            options.deviceId = conversationTestDeviceId;
            return std::make_unique<ApiClient>(owner.read(supabaseClientProvider), options);
        });
    }

    bool signedIn() const { return !m_userId.isEmpty(); }

    Q_INVOKABLE void clear()
    {
        m_backend.clearFaults();
        if (m_client)
            test::clearTables(*m_client, {QStringLiteral("tasks"), QStringLiteral("chat_sessions"), QStringLiteral("notes")});
    }
    Q_INVOKABLE QString storeNote(const QString &title, const QString &text)
    {
        const QJsonObject row{{"title", title}, {"original_text", text}, {"user_id", m_userId}};
        const QJsonArray stored = awaitTask(m_client->from("notes").insert(QJsonArray{row}).select().execute()).rows();
        return stored.isEmpty() ? QString() : stored.first().toObject().value("id").toString();
    }
    Q_INVOKABLE QString storeSession(const QString &title)
    {
        const QJsonObject row{{"title", title}, {"scope", "all"}, {"user_id", m_userId}};
        const QJsonArray stored = awaitTask(m_client->from("chat_sessions").insert(QJsonArray{row}).select().execute()).rows();
        return stored.isEmpty() ? QString() : stored.first().toObject().value("id").toString();
    }
    // A conversation whose last message was at the time (ISO 8601), of the kind ("chat" or "document").
    Q_INVOKABLE QString storeSessionAt(const QString &title, const QString &lastMessageAt, const QString &kind)
    {
        const QJsonObject row{{"title", title}, {"scope", "all"}, {"user_id", m_userId}, {"kind", kind},
                              {"created_at", lastMessageAt}, {"last_message_at", lastMessageAt}};
        const QJsonArray stored = awaitTask(m_client->from("chat_sessions").insert(QJsonArray{row}).select().execute()).rows();
        return stored.isEmpty() ? QString() : stored.first().toObject().value("id").toString();
    }
    // A transcribed note.
    Q_INVOKABLE QString storeTranscribedNote(const QString &title, const QString &text)
    {
        const QJsonObject row{{"title", title}, {"original_text", text}, {"refined_text", text}, {"user_id", m_userId}};
        const QJsonArray stored = awaitTask(m_client->from("notes").insert(QJsonArray{row}).select().execute()).rows();
        return stored.isEmpty() ? QString() : stored.first().toObject().value("id").toString();
    }
    // The notes list is read again from the backend.
    Q_INVOKABLE void reloadNotes()
    {
        if (m_scope)
            m_scope->invalidate(notesProvider);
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
    // The next answer streams these pieces instead of the notes' answer, the given time apart.
    Q_INVOKABLE bool scriptAnswer(const QStringList &chunks, int intervalMs)
    {
        return m_backend.injectFault(QJsonObject{{"function", "chat-messages"}, {"status", 200},
                                                 {"chunks", QJsonArray::fromStringList(chunks)}, {"interval_ms", intervalMs}});
    }
    // The next read of the table's rows is answered only after the time (ms), as over a slow connection.
    Q_INVOKABLE bool delayNextRead(const QString &table, int delayMs)
    {
        return m_backend.injectFault(QJsonObject{{"table", table}, {"method", "GET"}, {"delay_ms", delayMs}});
    }
    // The next question is stored with its answer, then the connection drops.
    Q_INVOKABLE bool dropAfterStoring()
    {
        return m_backend.injectFault(QJsonObject{{"function", "chat-messages"}, {"drop", "after"}});
    }
    Q_INVOKABLE bool failNextAnswer()
    {
        return m_backend.injectFault(QJsonObject{{"function", "chat-messages"}, {"status", 500}, {"body", QJsonObject{{"error", "down"}}}});
    }
    // The next update of the table's rows is refused.
    Q_INVOKABLE bool failNextUpdate(const QString &table)
    {
        return m_backend.injectFault(QJsonObject{{"table", table}, {"method", "PATCH"}, {"status", 500},
                                                 {"body", QJsonObject{{"message", "refused"}}}});
    }
    // The next insert into the table is refused.
    Q_INVOKABLE bool failNextInsert(const QString &table)
    {
        return m_backend.injectFault(QJsonObject{{"table", table}, {"method", "POST"}, {"status", 500},
                                                 {"body", QJsonObject{{"message", "refused"}}}});
    }
    // The cached list of conversations is read again; watch sessionsLoaded.
    Q_INVOKABLE void reloadSessions()
    {
        if (!m_scope)
            return;
        m_scope->invalidate(chatSessionsProvider);
        m_scope->read(chatSessionsProvider);
    }
    Q_INVOKABLE bool sessionsLoaded() const
    {
        return m_scope && m_scope->exists(chatSessionsProvider) && m_scope->read(chatSessionsProvider).state().hasValue()
               && !m_scope->read(chatSessionsProvider).state().isLoading();
    }
    Q_INVOKABLE QString location() const
    {
        return m_scope ? m_scope->read(appRouterProvider).router().location() : QString();
    }
    // A question another screen hands to the new conversation it opens.
    Q_INVOKABLE void handFirstPrompt(const QString &prompt)
    {
        if (m_scope)
            m_scope->read(pendingFirstPromptProvider).set(prompt.isEmpty() ? std::nullopt : std::optional(prompt));
    }

private:
    QPointer<ProviderScope> m_scope;
    QTemporaryDir m_dir;
    test::BackendFixture m_backend;
    BackendClient *m_client = nullptr;
    QString m_userId;
};

void registerConversationDriver()
{
    qmlRegisterSingletonType<ConversationDriver>("ConversationTest", 1, 0, "ConversationDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new ConversationDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerConversationDriver)

#include "conversation_quick_driver.moc"
