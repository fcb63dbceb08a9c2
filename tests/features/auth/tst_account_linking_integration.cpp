/*
 * Runs the account linking sheet model against a real client and a local backend, with only
 * Google's account chooser and the timers faked. The fixture signs in a guest and remembers its
 * user id; each test then acts on the sheet, waits until it is no longer busy, and checks the
 * step, the error text and the session. An unchanged user id is the proof that the guest account
 * was kept and not swapped for another.
 */
#include "await_task.h"
#include "backend_client/backend_client.h"
#include "backend_fixture.h"
#include "signed_in_client.h"
#include "fake_timers.h"
#include "features/auth/account_link_auth.h"
#include "features/auth/qml/link_account_sheet_model.h"
#include "google_sign_in/fake_google_sign_in.h"

#include <QtTest>

using namespace corvella;

namespace {

const QString kLinkingClient = QStringLiteral("corvella-desktop");

// Member order matters, since members are destroyed in reverse: the sheet goes first, while the
// auth, Google and timer objects its callbacks refer to still exist, and the backend goes last.
struct LinkingFixture
{
    test::BackendFixture backend;
    std::unique_ptr<BackendClient> client;
    std::unique_ptr<BackendAccountLinkAuth> auth;
    FakeGoogleSignIn google;
    FakeTimers timers;
    std::unique_ptr<LinkAccountSheetModel> sheet;
    QString guestId;

    // A guest signed in on the client, with the sheet open.
    bool start()
    {
        // Setup stops at the first missing piece and reports false, so tests must check the result
        // before they use the client or the sheet.
        if (!backend.start())
            return false;
        backend.configureGoogleIssuer(QStringLiteral("https://accounts.google.com"), kLinkingClient);
        client = std::make_unique<BackendClient>(test::standInClientOptions(backend));
        awaitTask(client->initialize());
        awaitTask(client->auth().signInAnonymously());
        if (!client->auth().currentSession())
            return false;
        // Taken before any linking, to be compared with the session's user id afterwards.
        guestId = client->auth().currentSession()->user.id;
        // The second callback simply runs the operation it is given, so no retry or time limit is
        // added around it here.
        auth = std::make_unique<BackendAccountLinkAuth>([this]() -> BackendClient & { return *client; },
                                                        [](std::function<QCoro::Task<void>()> call) { return call(); });
        sheet = std::make_unique<LinkAccountSheetModel>();
        sheet->attach(LinkAccountSheetModel::Deps{[this]() -> AccountLinkAuth & { return *auth; },
                                                  [this]() -> GoogleSignIn & { return google; }, true, timers.factory()});
        return true;
    }

    void chooseGoogleAccount(const QString &subject, const QString &email)
    {
        // Must be called before linkWithGoogle(), which takes whatever account the fake holds at
        // that time.
        google.setResult(GoogleAccountTokens{backend.makeGoogleIdToken(subject, email), QStringLiteral("google-access")});
    }

    bool settle()
    {
        // Keeps the event loop turning for up to 10 seconds. It returns at once if the sheet is
        // idle, so it has to follow an action that makes the sheet busy.
        return QTest::qWaitFor([this] { return !sheet->busy(); }, 10000);
    }

    QString sessionUserId() const
    {
        // A lost session gives an empty id, which makes the comparison with the guest id fail
        // cleanly instead of reading through a null session.
        return client->auth().currentSession() ? client->auth().currentSession()->user.id : QString();
    }
};

} // namespace

// A guest links an identity on the stand-in backend and keeps the account.
class TestAccountLinkingIntegration : public QObject
{
    Q_OBJECT

private slots:
    void guestLinksGoogle()
    {
        LinkingFixture f;
        QVERIFY(f.start());
        f.chooseGoogleAccount(QStringLiteral("g-guest"), QStringLiteral("guest@gmail.com"));

        f.sheet->linkWithGoogle();
        QVERIFY(f.settle());

        QCOMPARE(f.sheet->error(), QString());
        QCOMPARE(f.sheet->step(), LinkAccountSheetModel::Done);
        QCOMPARE(f.sessionUserId(), f.guestId);
        // Together with the same id, this shows that the guest itself was upgraded.
        QVERIFY(!f.client->auth().currentSession()->user.isAnonymous);
    }

    void guestLinksAnAddressWithTheMailedCode()
    {
        LinkingFixture f;
        QVERIFY(f.start());
        const QString address = QStringLiteral("keeper@example.com");

        // GIVEN the address submitted with spaces around it
        f.sheet->showEmailForm();
        // The outbox is later searched for the bare address, so finding a code there shows that
        // the spaces were removed before sending.
        f.sheet->setEmailInput(QStringLiteral(" ") + address + QStringLiteral(" "));
        f.sheet->linkEmail();
        QVERIFY(f.settle());
        QCOMPARE(f.sheet->error(), QString());
        QCOMPARE(f.sheet->step(), LinkAccountSheetModel::Otp);

        // WHEN the code from the outbox is typed
        const QString code = f.backend.latestCode(address);
        QCOMPARE(code.size(), 6);
        // Entering the full six digits starts the check by itself; there is no separate submit
        // call.
        f.sheet->setCode(code);
        QVERIFY(f.settle());

        // THEN the same user now has the address
        QCOMPARE(f.sheet->error(), QString());
        QCOMPARE(f.sheet->step(), LinkAccountSheetModel::Done);
        QCOMPARE(f.sessionUserId(), f.guestId);
        QCOMPARE(f.client->auth().currentSession()->user.email, address);
    }

    void identityOfAnotherAccountIsRefused()
    {
        LinkingFixture f;
        QVERIFY(f.start());
        // GIVEN the Google identity already signed in as its own account
        const QString idToken = f.backend.makeGoogleIdToken(QStringLiteral("g-taken"), QStringLiteral("taken@gmail.com"));
        // Sent directly to the backend and not through the client, so that the client stays signed
        // in as the guest while the identity gets its owner.
        const auto taken = f.backend.requestJson("POST", "/auth/v1/token?grant_type=id_token",
                                                 QJsonObject{{"provider", "google"}, {"id_token", idToken}});
        QCOMPARE(taken.status, 200);
        f.chooseGoogleAccount(QStringLiteral("g-taken"), QStringLiteral("taken@gmail.com"));

        f.sheet->linkWithGoogle();
        QVERIFY(f.settle());

        QCOMPARE(f.sheet->error(),
                 QStringLiteral("This Google account is already linked to another user. Please try a different account."));
        // The sheet is back at the choice of method, and the guest session has survived the
        // refusal.
        QCOMPARE(f.sheet->step(), LinkAccountSheetModel::Choice);
        QCOMPARE(f.sessionUserId(), f.guestId);
    }
};

QTEST_MAIN(TestAccountLinkingIntegration)
#include "tst_account_linking_integration.moc"
