// Drives the rewards page's Qt Quick test: the stand-in backend with Ada signed in, two friends and a ledger,
// a messaging-app opener the test answers, and a clipboard it reads.
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "core/config/env.h"
#include "core/l10n/current_app_locale.h"
#include "core/session/session_providers.h"
#include "domain/referral/providers/rewards_notifier.h"
#include "features/referral/qml/invite_sharing.h"
#include "providers/provider_scope.h"
#include "share_target/fake_share_target.h"
#include "await_task.h"
#include "signed_in_client.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTemporaryDir>

using namespace corvella;

namespace {

// Opens what the test says; remembers every address it was asked for.
class AnsweredShareOpener final : public ShareOpener
{
public:
    bool opens = true;
    // Stored in encoded form, so the QML test compares the address with its percent signs in
    // place.
    QStringList asked;

    QCoro::Task<bool> open(QUrl address) override
    {
        asked << address.toString(QUrl::FullyEncoded);
        co_return opens;
    }
};

// The QML test calls this object to set up the data, steer the fakes and read back what the page
// did. install() has to come first, because the overrides it places on the scope replace the real
// client, opener and clipboard.
class RewardsPageDriver : public QObject
{
    Q_OBJECT
public:
    explicit RewardsPageDriver(ProviderScope *scope)
        : m_scope(scope)
    {
    }

    // Before the page first reads its record: Ada with 18,000 Ks to use and 2,500 Ks on hold, Bo who saved 2
    // of 3 notes and Cy who saved none; cash shows on this platform.
    Q_INVOKABLE bool install()
    {
        if (!m_scope || !m_backend.start())
            return false;
        m_backend.configureRewards(QJsonObject{{"unlock_notes", 3}, {"show_referral_cash", QJsonObject{{"ios", true}}}});
        auto client = test::signedInClient(m_backend, QStringLiteral("ada@example.com"), m_adaId);
        // A lambda that captured the unique_ptr itself could not be copied, so a shared pointer
        // carries it. The client can be taken out once: after that the inner pointer is null.
        auto handOver = std::make_shared<std::unique_ptr<BackendClient>>(std::move(client));
        m_scope->overrideWith(supabaseClientProvider, [handOver](ProviderScope &) { return std::move(*handOver); });
        // The scope owns the opener. The driver keeps a plain pointer to it, which stays null
        // until this factory has run.
        m_scope->overrideWith(shareOpenerProvider, [this](ProviderScope &) -> std::unique_ptr<ShareOpener> {
            auto opener = std::make_unique<AnsweredShareOpener>();
            m_opener = opener.get();
            return opener;
        });
        m_scope->overrideWith(shareTargetProvider, [this](ProviderScope &) -> std::unique_ptr<ShareTarget> {
            auto target = std::make_unique<FakeShareTarget>();
            m_clipboard = target.get();
            return target;
        });
        // The chain stops at the first step that fails, so true means that the friends and both
        // entries were stored. The held entry's date is counted from now, which keeps it three
        // days ahead whenever the test runs.
        return !m_adaId.isEmpty() && addFriend(QStringLiteral("bo@example.com"), QStringLiteral("Bo"), 2)
            && addFriend(QStringLiteral("cy@example.com"), QStringLiteral("Cy"), 0)
            && !m_backend.addRewardEntry(m_adaId, QJsonObject{{"kind", "referral_join"}, {"amount_mmk", 18000}, {"status", "available"}})
                    .isEmpty()
            && !m_backend.addRewardEntry(m_adaId, QJsonObject{{"kind", "referral_join"}, {"amount_mmk", 2500}, {"status", "held"},
                                                              {"available_at", QDateTime::currentDateTimeUtc().addDays(3).toString(Qt::ISODate)}})
                    .isEmpty();
    }
    // A friend's payment that Ada may take out as cash.
    Q_INVOKABLE bool addCash(int amount)
    {
        return !m_backend.addRewardEntry(m_adaId, QJsonObject{{"kind", "referral_payment"}, {"amount_mmk", amount}, {"status", "available"}})
                    .isEmpty();
    }
    // The reason the stand-in gives for one more request of Ada's, made through the app's record.
    Q_INVOKABLE QString cashoutAgain()
    {
        if (!m_scope)
            return {};
        // Goes straight to the notifier and past the form, so the backend's own answer to a
        // further request can be seen. A refusal without a reason gives an empty string, as does a
        // missing scope.
        const CashoutResult result = awaitTask(m_scope->read(rewardsProvider).requestCashout(
            QStringLiteral("Ada"), QStringLiteral("09123456"), 20000, QStringLiteral("kbzpay")));
        return result.success ? QStringLiteral("filed") : result.reason.value_or(QString());
    }
    Q_INVOKABLE int events(const QString &name)
    {
        // Read with the service key, not a user's token. A reply that is not a JSON array counts
        // as 0.
        const auto reply = m_backend.request("GET", QStringLiteral("/rest/v1/analytics_events?select=event&event=eq.") + name, {},
                                             m_backend.serviceKey());
        return int(reply.json().array().size());
    }
    Q_INVOKABLE void setOpens(bool opens)
    {
        // Has no effect before the opener exists, so the page must have obtained it first.
        if (m_opener)
            m_opener->opens = opens;
    }
    Q_INVOKABLE void setLanguage(const QString &code) { setCurrentAppLocale(code); }
    // An empty list can mean that nothing was opened or that no opener has been made yet.
    Q_INVOKABLE QStringList opened() const { return m_opener ? m_opener->asked : QStringList(); }
    Q_INVOKABLE QStringList copied() const { return m_clipboard ? m_clipboard->copied : QStringList(); }

private:
    // Works with the friend's own token, so the name and notes belong to the friend. The referral
    // that ties them to the signed-in user is added last, after the notes are saved.
    bool addFriend(const QString &email, const QString &name, int notes)
    {
        const QJsonObject session = m_backend.signInSession(email);
        const QString token = session.value(QStringLiteral("access_token")).toString();
        const QString id = test::BackendFixture::userIdOf(session);
        if (m_backend.requestJson("PATCH", "/rest/v1/profiles?id=eq." + id, QJsonObject{{"display_name", name}}, token).status >= 300)
            return false;
        for (int i = 0; i < notes; ++i) {
            if (m_backend.requestJson("POST", QStringLiteral("/rest/v1/notes"), QJsonObject{{"title", "a note"}}, token).status != 201)
                return false;
        }
        return !m_backend.addReferral(m_adaId, id).isEmpty();
    }

    // Becomes null when the scope is destroyed, which is why install() and cashoutAgain() test it
    // first.
    QPointer<ProviderScope> m_scope;
    test::BackendFixture m_backend;
    QString m_adaId;
    // Borrowed, like m_clipboard below: the scope deletes both, so they are usable only while it
    // keeps them.
    AnsweredShareOpener *m_opener = nullptr;
    FakeShareTarget *m_clipboard = nullptr;
};

void startRewardsPageTest()
{
    // Static, so the directory lasts until the process ends and is removed then.
    static QTemporaryDir dir;
    // Where Qt follows the XDG variables, this keeps the test's data, cache and settings out of
    // the user's own directories. It has to happen before a path is looked up.
    for (const char *name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
        qputenv(name, dir.filePath(QString::fromLatin1(name)).toLocal8Bit());
    // The invite link is built on the deployment's web address.
    QFile env(dir.filePath(QStringLiteral(".env.test")));
    if (env.open(QIODevice::WriteOnly))
        env.write("SUPABASE_URL=http://127.0.0.1:9\nSUPABASE_ANON_KEY=test\nWEB_BASE_URL=rewards.example\n");
    // Closing writes out the buffered text, so it has to come before loadFrom reads the file by
    // name.
    env.close();
    Env::loadFrom(env.fileName());
    // The driver is made when QML first uses it and then belongs to the engine. Its scope is the
    // one tied to that engine; without one install() returns false.
    qmlRegisterSingletonType<RewardsPageDriver>("RewardsPageTest", 1, 0, "RewardsPageDriver", [](QQmlEngine *engine, QJSEngine *) -> QObject * {
        return new RewardsPageDriver(ProviderScope::ofEngine(engine));
    });
}

} // namespace

// Runs while the application object is being constructed, so the variables, settings and QML type
// are in place before an engine loads the test.
Q_COREAPP_STARTUP_FUNCTION(startRewardsPageTest)

#include "rewards_page_driver.moc"
