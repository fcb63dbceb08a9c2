#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "fake_oauth_browser.h"
#include "features/auth/account_link_auth.h"
#include "features/auth/google_auth.h"
#include "google_sign_in/desktop_google_sign_in.h"
#include "signed_in_client.h"

#include <QtTest>

using namespace corvella;
using Person = test::FakeOAuthBrowser::Person;

namespace {

const QString kGoogleClient = QStringLiteral("corvella-desktop");

} // namespace

// The Google pill's whole path on the stand-in: the local page in a fake browser, the loopback listener, the
// token exchange and the backend session.
class TestGoogleSignInIntegration : public QObject
{
    Q_OBJECT

private slots:
    void pageChoiceDecidesTheSession_data()
    {
        QTest::addColumn<Person>("person");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("Continue") << Person::Continues << true;
        QTest::newRow("Cancel") << Person::Cancels << false;
    }
    void pageChoiceDecidesTheSession()
    {
        QFETCH(Person, person);
        QFETCH(bool, signedIn);
        test::BackendFixture backend;
        QVERIFY(backend.start());
        backend.configureGoogleIssuer(QStringLiteral("https://accounts.google.com"), kGoogleClient);
        backend.configureGoogleClient(QStringLiteral("desktop-secret"));
        BackendClient client(test::standInClientOptions(backend));
        awaitTask(client.initialize());

        test::FakeOAuthBrowser browser(backend);
        GoogleSignInConfig config;
        config.clientId = kGoogleClient;
        config.clientSecret = QStringLiteral("desktop-secret");
        config.authorizationUrl = backend.url().resolved(QUrl(QStringLiteral("/oauth/google/authorize")));
        config.tokenUrl = backend.url().resolved(QUrl(QStringLiteral("/oauth/google/token")));
        DesktopGoogleSignIn google(config, [&browser](const QUrl &url) {
            browser.opened = url;
            return true;
        });
        int codeClears = 0;
        GoogleLoginDeps deps;
        deps.available = true;
        deps.google = [&google]() -> GoogleSignIn & { return google; };
        QPointer<BackendClient> guarded(&client);
        deps.exchange = [guarded](GoogleAccountTokens tokens) { return signInWithGoogleOn(guarded, tokens); };
        deps.clearPendingCode = [&codeClears] { ++codeClears; };

        // GIVEN the pill pressed: the page is open in the browser
        auto task = signInWithGoogle(std::move(deps));
        QVERIFY(browser.opened.isValid());
        // WHEN the person answers the page
        QVERIFY(browser.act(person, QStringLiteral("mae@example.com")));
        const std::optional<QString> text = awaitTask(std::move(task));

        // THEN no text shows either way, and only Continue signs in and forgets the pending code
        QCOMPARE(text.value_or(QString()), QString());
        QCOMPARE(client.auth().currentSession().has_value(), signedIn);
        QCOMPARE(codeClears, signedIn ? 1 : 0);
        if (signedIn)
            QCOMPARE(client.auth().currentSession()->user.email, QStringLiteral("mae@example.com"));
    }
};

QTEST_MAIN(TestGoogleSignInIntegration)
#include "tst_google_sign_in_integration.moc"
