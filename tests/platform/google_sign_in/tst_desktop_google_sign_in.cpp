#include "await_task.h"
#include "backend_fixture.h"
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

namespace {

const QString kClient = QStringLiteral("corvella-desktop");
const QString kSecret = QStringLiteral("desktop-secret");

enum class Person { Continues, Cancels, TampersState, Leaves };

QString htmlUnescape(QString text)
{
    return text.replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QJsonObject claimsOf(const QString &jwt)
{
    const QStringList parts = jwt.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromBase64(parts.at(1).toLatin1(), QByteArray::Base64UrlEncoding)).object();
}

// A browser that shows the page, submits its form as the person would and follows the redirect.
class FakeBrowser
{
public:
    explicit FakeBrowser(BackendFixture &backend) : m_backend(backend) {}

    QUrl opened;
    QString redirectedTo;

    int followRedirect(const QUrl &target)
    {
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(target));
        QSignalSpy done(reply, &QNetworkReply::finished);
        done.wait(5000);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }

    bool act(Person person, const QString &email)
    {
        if (person == Person::Leaves)
            return true;
        const auto page = m_backend.request("GET", opened.path() + QLatin1Char('?') + opened.query(QUrl::FullyEncoded));
        if (page.status != 200)
            return false;
        QUrlQuery form;
        static const QRegularExpression hidden(QStringLiteral("type=\"hidden\" name=\"(\\w+)\" value=\"([^\"]*)\""));
        for (auto it = hidden.globalMatch(QString::fromUtf8(page.body)); it.hasNext();) {
            const auto match = it.next();
            form.addQueryItem(match.captured(1), QString::fromLatin1(QUrl::toPercentEncoding(htmlUnescape(match.captured(2)))));
        }
        form.addQueryItem(QStringLiteral("email"), QString::fromLatin1(QUrl::toPercentEncoding(email)));
        form.addQueryItem(QStringLiteral("action"), person == Person::Cancels ? QStringLiteral("cancel") : QStringLiteral("continue"));
        const auto submitted = m_backend.request("POST", opened.path(), form.query(QUrl::FullyEncoded).toUtf8(), {},
                                                 {{"Content-Type", "application/x-www-form-urlencoded"}});
        if (submitted.status != 302)
            return false;
        QUrl target(QString::fromUtf8(submitted.header("location")));
        if (person == Person::TampersState) {
            QUrlQuery query(target);
            query.removeAllQueryItems(QStringLiteral("state"));
            query.addQueryItem(QStringLiteral("state"), QStringLiteral("forged"));
            target.setQuery(query);
        }
        redirectedTo = target.toString();
        return followRedirect(target) == 200;
    }

private:
    BackendFixture &m_backend;
};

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
        QTest::newRow("forged state is refused") << Person::TampersState << kSecret << QStringLiteral("error");
        QTest::newRow("wrong client secret is refused") << Person::Continues << QStringLiteral("guess") << QStringLiteral("error");
        QTest::newRow("no redirect before the time-out") << Person::Leaves << kSecret << QStringLiteral("cancel");
    }
    void signIn()
    {
        QFETCH(Person, person);
        QFETCH(QString, secret);
        QFETCH(QString, outcome);
        FakeBrowser browser(m_backend);
        GoogleSignInConfig config;
        config.clientId = kClient;
        config.clientSecret = secret;
        config.authorizationUrl = m_backend.url().resolved(QUrl(QStringLiteral("/oauth/google/authorize")));
        config.tokenUrl = m_backend.url().resolved(QUrl(QStringLiteral("/oauth/google/token")));
        config.redirectTimeout = std::chrono::milliseconds(person == Person::Leaves ? 300 : 20000);
        DesktopGoogleSignIn google(config, [&browser](const QUrl &url) {
            browser.opened = url;
            return true;
        });

        // GIVEN the chooser opened in the browser
        auto task = google.signIn();
        QVERIFY(browser.opened.isValid());
        const QUrlQuery asked(browser.opened);
        QCOMPARE(asked.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        QVERIFY(!asked.queryItemValue(QStringLiteral("code_challenge")).isEmpty());
        QCOMPARE(asked.queryItemValue(QStringLiteral("prompt")), QStringLiteral("select_account"));
        QCOMPARE(asked.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), QStringLiteral("openid email"));
        const QUrl redirect(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QVERIFY(asked.queryItemValue(QStringLiteral("client_secret")).isEmpty());

        // WHEN the person acts on the page
        QVERIFY(browser.act(person, QStringLiteral("lin@example.com")));

        // THEN the sign-in ends as the person chose
        std::optional<GoogleAccountTokens> tokens;
        QString failure;
        try {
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
            QCOMPARE(claims.value(QStringLiteral("aud")).toString(), kClient);
        }
        // AND the listener takes no second redirect
        if (!browser.redirectedTo.isEmpty())
            QCOMPARE(browser.followRedirect(QUrl(browser.redirectedTo)), 0);
    }

    void noBrowserFailsAtOnce()
    {
        GoogleSignInConfig config;
        config.clientId = kClient;
        DesktopGoogleSignIn google(config, [](const QUrl &) { return false; });
        QVERIFY_THROWS_EXCEPTION(GoogleSignInError, awaitTask(google.signIn()));
    }

private:
    BackendFixture m_backend;
};

QTEST_MAIN(TestDesktopGoogleSignIn)
#include "tst_desktop_google_sign_in.moc"
