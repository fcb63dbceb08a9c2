/*
 * Takes the desktop sign-in from opening the account chooser to the tokens, with a local backend
 * in place of Google's authorization and token addresses. signIn() hands the page address to a
 * callback that only records it; the fake browser then acts on that address, and the task is
 * awaited last. A sign-in ends in one of three ways: tokens, an empty result when the person gives
 * up, or a GoogleSignInError.
 */
#include "await_task.h"
#include "backend_fixture.h"
#include "fake_oauth_browser.h"
#include "google_sign_in/desktop_google_sign_in.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

using namespace corvella;
using corvella::test::BackendFixture;
using corvella::test::FakeOAuthBrowser;
using Person = corvella::test::FakeOAuthBrowser::Person;

namespace {

// The backend and the sign-in are given the same id and secret, so a mismatch comes only from a
// row that asks for one.
const QString kClient = QStringLiteral("corvella-desktop");
const QString kSecret = QStringLiteral("desktop-secret");

// Reads the middle one of the three parts of a token (header, claims, signature) without checking
// the signature. Text with another number of parts gives an empty object, so the comparisons on it
// fail.
QJsonObject claimsOf(const QString &jwt)
{
    const QStringList parts = jwt.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromBase64(parts.at(1).toLatin1(), QByteArray::Base64UrlEncoding)).object();
}

} // namespace

class TestDesktopGoogleSignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_backend.configureGoogleIssuer(QStringLiteral("https://accounts.google.com"), kClient);
        m_backend.configureGoogleClient(kSecret);
    }

    void signIn_data()
    {
        QTest::addColumn<Person>("person");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("outcome"); // "tokens", "cancel" or "error"
        QTest::newRow("continues") << Person::Continues << kSecret << QStringLiteral("tokens");
        QTest::newRow("cancels") << Person::Cancels << kSecret << QStringLiteral("cancel");
        // Refusals are errors, while leaving or cancelling is an ordinary end with no tokens. The
        // rows keep the two apart.
        QTest::newRow("forged state is refused") << Person::TampersState << kSecret << QStringLiteral("error");
        QTest::newRow("wrong client secret is refused") << Person::Continues << QStringLiteral("guess") << QStringLiteral("error");
        QTest::newRow("no redirect before the time-out") << Person::Leaves << kSecret << QStringLiteral("cancel");
    }
    void signIn()
    {
        QFETCH(Person, person);
        QFETCH(QString, secret);
        QFETCH(QString, outcome);
        FakeOAuthBrowser browser(m_backend);
        GoogleSignInConfig config;
        config.clientId = kClient;
        config.clientSecret = secret;
        config.authorizationUrl = m_backend.url().resolved(QUrl(QStringLiteral("/oauth/google/authorize")));
        config.tokenUrl = m_backend.url().resolved(QUrl(QStringLiteral("/oauth/google/token")));
        // Only the person who leaves needs the time-out to pass, so that row waits just 300 ms.
        // The others get 20 seconds, so that a slow machine does not turn their result into a
        // cancel.
        config.redirectTimeout = std::chrono::milliseconds(person == Person::Leaves ? 300 : 20000);
        // Returning true reports that a browser opened. The lambda refers to the browser declared
        // above, which therefore outlives the sign-in.
        DesktopGoogleSignIn google(config, [&browser](const QUrl &url) {
            browser.opened = url;
            return true;
        });

        // GIVEN the chooser opened in the browser
        auto task = google.signIn();
        // Checked before anything is awaited: signIn() has to open the page right away, not when
        // its task is first waited for.
        QVERIFY(browser.opened.isValid());
        const QUrlQuery asked(browser.opened);
        // S256 means that only a hash of the verifier passes through the browser.
        QCOMPARE(asked.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        QVERIFY(!asked.queryItemValue(QStringLiteral("code_challenge")).isEmpty());
        QCOMPARE(asked.queryItemValue(QStringLiteral("prompt")), QStringLiteral("select_account"));
        // Full decoding turns the encoded space between the two scopes back into a space.
        QCOMPARE(asked.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), QStringLiteral("openid email"));
        const QUrl redirect(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        // The redirect has to come back to a listener on this machine.
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        // The secret must not show in an address that the browser displays and stores.
        QVERIFY(asked.queryItemValue(QStringLiteral("client_secret")).isEmpty());

        // WHEN the person acts on the page
        QVERIFY(browser.act(person, QStringLiteral("lin@example.com")));

        // THEN the sign-in ends as the person chose
        std::optional<GoogleAccountTokens> tokens;
        QString failure;
        try {
            // Awaiting rethrows the error of the task, so an empty failure text below means that
            // nothing was thrown.
            tokens = awaitTask(std::move(task));
        } catch (const GoogleSignInError &error) {
            failure = QString::fromUtf8(error.what());
        }
        if (outcome == QLatin1String("error")) {
            QVERIFY(!failure.isEmpty());
        } else if (outcome == QLatin1String("cancel")) {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY(!tokens);
        } else {
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY(tokens);
            QVERIFY(!tokens->accessToken.isEmpty());
            const QJsonObject claims = claimsOf(tokens->idToken);
            QCOMPARE(claims.value(QStringLiteral("email")).toString(), QStringLiteral("lin@example.com"));
            // The audience names the client the token was issued for.
            QCOMPARE(claims.value(QStringLiteral("aud")).toString(), kClient);
        }
        // AND the listener takes no second redirect
        if (!browser.redirectedTo.isEmpty())
            QCOMPARE(browser.followRedirect(QUrl(browser.redirectedTo)), 0);
    }

    void noBrowserFailsAtOnce()
    {
        // The addresses stay unset because the sign-in must end before it needs them.
        GoogleSignInConfig config;
        config.clientId = kClient;
        DesktopGoogleSignIn google(config, [](const QUrl &) { return false; });
        // Without a browser no redirect can come, so this has to throw instead of waiting for the
        // time-out.
        QVERIFY_THROWS_EXCEPTION(GoogleSignInError, awaitTask(google.signIn()));
    }

private:
    // One backend serves all rows, started and configured once in initTestCase.
    BackendFixture m_backend;
};

QTEST_MAIN(TestDesktopGoogleSignIn)
#include "tst_desktop_google_sign_in.moc"
