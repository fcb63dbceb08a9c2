// Runs the thread page's Qt Quick test against the stand-in backend: the app's backend client is replaced by
// one signed in there as Ada; Bo writes through the stand-in directly, and the test reads the stored rows.
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/l10n/current_app_locale.h"
#include "core/session/session_providers.h"
#include "providers/provider_scope.h"
#include "signed_in_client.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>

using namespace corvella;

namespace {

class ThreadDriver : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
public:
    // If the backend does not start, the constructor leaves before the override and m_adaId stays
    // empty, so signedIn is false and the test can tell.
    explicit ThreadDriver(ProviderScope *scope)
    {
        if (!m_backend.start())
            return;
        std::unique_ptr<BackendClient> client = test::signedInClient(m_backend, QStringLiteral("ada@example.com"), m_adaId);
        // Ada's token is copied out now because the client is given away just below. The seed
        // methods need it to write as her.
        if (const std::optional<Session> &session = client->auth().currentSession())
            m_tokens.insert(QStringLiteral("ada"), session->accessToken);
        // The factory is stored as a copyable callable, which a captured unique_ptr would prevent,
        // so a shared holder carries it. The client can be moved out once, so the provider must be
        // built once per driver.
        auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
        scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
        // Bo gets no client of his own, only a token and an id for direct requests.
        const QJsonObject bo = m_backend.signInSession(QStringLiteral("bo@example.com"));
        m_tokens.insert(QStringLiteral("bo"), bo.value(QStringLiteral("access_token")).toString());
        m_boId = test::BackendFixture::userIdOf(bo);
    }

    bool signedIn() const { return !m_adaId.isEmpty(); }

    // A thread by "ada" or "bo"; a locked one is made by the staff (the service key) in Bo's name.
    Q_INVOKABLE QString seedThread(const QString &who, const QString &type, const QString &title, bool locked)
    {
        QJsonObject row{{"type", type}, {"title", title}, {"body", paragraph(QStringLiteral("What the post says."))}};
        QString token = m_tokens.value(who);
        // An ordinary row names no author and leaves the token to tell who writes. The service key
        // stands for no member, so this row has to carry author_id itself.
        if (locked) {
            row.insert("locked", true);
            row.insert("status", "open");
            row.insert("author_id", idOf(who));
            token = m_backend.serviceKey();
        }
        return insertedId(QStringLiteral("community_threads"), row, token);
    }
    Q_INVOKABLE QString seedReply(const QString &who, const QString &threadId, const QString &text)
    {
        return insertedId(QStringLiteral("community_replies"), QJsonObject{{"thread_id", threadId}, {"body", paragraph(text)}}, m_tokens.value(who));
    }
    // Rows of the table matching the filter ("target_id=eq.…"), read past every member's rule.
    Q_INVOKABLE int rows(const QString &table, const QString &filter)
    {
        // The filter goes into the address as given, so the caller writes it in the query form the
        // backend expects, already encoded.
        const auto reply = m_backend.request("GET", QStringLiteral("/rest/v1/%1?select=*&%2").arg(table, filter), {}, m_backend.serviceKey());
        return int(reply.array().size());
    }
    Q_INVOKABLE QString field(const QString &table, const QString &filter, const QString &column)
    {
        const auto reply = m_backend.request("GET", QStringLiteral("/rest/v1/%1?select=*&%2").arg(table, filter), {}, m_backend.serviceKey());
        const QJsonValue value = reply.array().isEmpty() ? QJsonValue() : reply.array().first().toObject().value(column);
        // Text comes back bare, anything else as compact JSON inside an array, because a
        // QJsonDocument holds only an array or an object. A count of 3 reads as "[3]" and true as
        // "[true]"; a missing row reads as "[null]".
        return value.isString() ? value.toString() : QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    }
    // The next write to the table fails with 503.
    Q_INVOKABLE bool failNextWrite(const QString &table)
    {
        // Limited to a single POST, so reads of the table still work and a second try can succeed.
        return m_backend.injectFault(QJsonObject{{"table", table}, {"method", "POST"}, {"status", 503}, {"count", 1}});
    }
    Q_INVOKABLE bool clearFaults() { return m_backend.clearFaults(); }
    Q_INVOKABLE QString newId() const { return test::newId(); }
    Q_INVOKABLE void setLanguage(const QString &code) { setCurrentAppLocale(code); }

private:
    static QJsonArray paragraph(const QString &text) { return QJsonArray{QJsonObject{{"type", "paragraph"}, {"text", text}}}; }
    // Any name but "ada" counts as Bo.
    QString idOf(const QString &who) const { return who == QLatin1String("ada") ? m_adaId : m_boId; }
    QString insertedId(const QString &table, const QJsonObject &row, const QString &token)
    {
        // The Prefer header asks for the inserted row in the reply, and select=id narrows it to
        // the id. Without the header an insert answers with no body to read the id from.
        const auto reply = m_backend.requestJson("POST", QStringLiteral("/rest/v1/%1?select=id").arg(table), row, token,
                                                 {{"Prefer", "return=representation"}});
        // An empty id tells the test that nothing was inserted.
        return reply.array().isEmpty() ? QString() : reply.array().first().toObject().value(QStringLiteral("id")).toString();
    }

    test::BackendFixture m_backend;
    QString m_adaId;
    QString m_boId;
    QHash<QString, QString> m_tokens;
};

void registerThreadDriver()
{
    // The callback runs when QML first uses the singleton, and that is when the backend starts and
    // the client is replaced. The page must not have read the client provider before then.
    qmlRegisterSingletonType<ThreadDriver>("ThreadTest", 1, 0, "ThreadDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new ThreadDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

// Runs as the application object is constructed, so the type is registered before any QML that
// imports it is loaded.
Q_COREAPP_STARTUP_FUNCTION(registerThreadDriver)

#include "thread_quick_driver.moc"
