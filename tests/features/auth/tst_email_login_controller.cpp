/*
 * Tests the login controller together with the screen and sheet models, using real preferences in
 * a temporary folder and fakes for sending, navigation and frames. Opening the screen may restore
 * a recent pending code and push the code screen; sending from the sheet stores the address,
 * closes the sheet and pushes the same screen. The tests read the outcome from the recorded calls,
 * the models and the stored code. Anything meant to be restored must be saved before open().
 */
#include "fake_email_code_auth.h"
#include "fake_frame_clock.h"
#include "core/motion/motion_preference.h"
#include "features/auth/pending_code_store.h"
#include "features/auth/qml/email_login_controller.h"
#include "features/auth/qml/email_sheet_model.h"
#include "features/auth/qml/login_screen_model.h"
#include "preferences/preferences.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace corvella;

namespace {

// Both the controller and the test's own store take this as the current time, so the age of a code
// is exact to the millisecond.
const QDateTime kLoginNow = QDateTime::fromMSecsSinceEpoch(1'780'000'000'000LL);
const QString kLoginEmail = QStringLiteral("ada@example.com");

// The folder is declared before the preferences that take their path from it, and the controller
// after the preferences and navigation it refers to. The screen comes last and so is destroyed
// before everything it was attached to.
struct LoginControllerFixture
{
    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("prefs.ini"))};
    FakeEmailCodeAuth auth;
    FakeNavigation navigation;
    EmailLoginController controller{EmailLoginController::Deps{
        [this]() -> EmailCodeAuth & { return auth; }, preferences, navigation, [] { return kLoginNow; }}};
    FakeFrameClock clock;
    MotionPreference motion{true};
    std::unique_ptr<LoginScreenModel> screen = std::make_unique<LoginScreenModel>();

    // Makes a new store on each call over the same preferences, so it sees what the controller has
    // written and the other way round.
    PendingCodeStore store() { return PendingCodeStore(preferences, [] { return kLoginNow; }); }

    void open()
    {
        // The screen gets its dependencies before start(), which is the step that can lead to the
        // restore.
        screen->attach(LoginScreenModel::Deps{clock, controller, motion, nullptr, {}});
        screen->start();
    }
};

} // namespace

class TestEmailLoginController : public QObject
{
    Q_OBJECT

private slots:
    void restoreReopensTheCodeScreen_data()
    {
        QTest::addColumn<qint64>("sentAgoMs");
        QTest::addColumn<bool>("restored");
        // The two rows sit on either side of the limit: 599 s is still restored, while exactly 600
        // s already counts as too old.
        QTest::newRow("599 s") << qint64(599'000) << true;
        QTest::newRow("600 s") << qint64(600'000) << false;
    }
    void restoreReopensTheCodeScreen()
    {
        QFETCH(qint64, sentAgoMs);
        QFETCH(bool, restored);
        LoginControllerFixture f;
        f.store().save(kLoginEmail, kLoginNow.addMSecs(-sentAgoMs));

        f.open();

        // An outdated code must cause no move at all, so the whole list is compared and not just
        // its last entry.
        QCOMPARE(f.navigation.moves, restored ? QStringList{QStringLiteral("push /auth/otp ") + kLoginEmail} : QStringList{});
        QCOMPARE(f.screen->rememberedEmail(), restored ? kLoginEmail : QString());
    }

    void sheetSendsTheTrimmedAddressAndOpensTheCodeScreen()
    {
        LoginControllerFixture f;
        f.open();
        f.screen->openEmailSheet();
        EmailSheetModel *sheet = f.screen->emailSheet();
        QVERIFY(sheet);
        QCOMPARE(sheet->text(), QString());

        // An empty field says so and sends nothing; after that the message follows the typing.
        sheet->send();
        QCOMPARE(sheet->validation(), QStringLiteral("Email is required"));
        // The last part of the domain has a single letter, which the check rejects. The message
        // changes without another send() because validation stays on after the first attempt.
        sheet->setText(QStringLiteral("ada@example.c"));
        QCOMPARE(sheet->validation(), QStringLiteral("That email address doesn't look right. Check it and try again."));
        QVERIFY(f.auth.sent.isEmpty());

        // Holds the send open so that the sending state can be seen; otherwise it would be over
        // before send() returned.
        f.auth.holdSend = true;
        sheet->setText(QStringLiteral("  ") + kLoginEmail + QStringLiteral(" "));
        QCOMPARE(sheet->validation(), QString());
        sheet->send();
        QVERIFY(sheet->sending());
        QCOMPARE(f.screen->pending(), LoginScreenModel::Email);
        // Resumes the held operation, which ends without an error because no failure is set.
        emit f.auth.gate.opened();

        QCOMPARE(f.auth.sent, QStringList{kLoginEmail});
        // The sheet may go away only after further events have run, so this waits instead of
        // checking at once.
        QTRY_VERIFY(!f.screen->emailSheet());
        QCOMPARE(f.screen->pending(), LoginScreenModel::None);
        QCOMPARE(f.navigation.moves, QStringList{QStringLiteral("push /auth/otp ") + kLoginEmail});
        QCOMPARE(f.screen->rememberedEmail(), kLoginEmail);
        const std::optional<PendingEmailCode> pending = f.store().read();
        QVERIFY(pending);
        QCOMPARE(pending->email, kLoginEmail);

        // The sheet opens again with the last address.
        f.screen->openEmailSheet();
        QCOMPARE(f.screen->emailSheet()->text(), kLoginEmail);
    }

    void failedSendKeepsTheSheetOpen()
    {
        LoginControllerFixture f;
        f.open();
        // Saved after open(), so it is not restored and the list of moves stays empty. It is there
        // to show that a failed send leaves an earlier pending code alone.
        f.store().save(QStringLiteral("old@example.com"));
        f.auth.sendFailure = std::make_exception_ptr(AuthError(QStringLiteral("Error sending"), QStringLiteral("500"), QStringLiteral("unexpected_failure")));
        f.screen->openEmailSheet();
        EmailSheetModel *sheet = f.screen->emailSheet();
        sheet->setText(kLoginEmail);

        // Nothing is held here, so the failure has already been handled when this returns and the
        // checks need no waiting.
        sheet->send();

        // The same pointer shows that the sheet stayed open and was not closed and built again.
        QCOMPARE(f.screen->emailSheet(), sheet);
        QVERIFY(!sheet->sending());
        QCOMPARE(sheet->error(), QStringLiteral("We couldn't send a code to that address. Check it, or continue with Google."));
        QCOMPARE(sheet->text(), kLoginEmail);
        QVERIFY(f.navigation.moves.isEmpty());
        QCOMPARE(f.store().read()->email, QStringLiteral("old@example.com"));
        QCOMPARE(f.screen->pending(), LoginScreenModel::None);

        // Typing takes the error away.
        sheet->setText(kLoginEmail + QStringLiteral("x"));
        QCOMPARE(sheet->error(), QString());
    }

    void dismissingChangesNothing()
    {
        LoginControllerFixture f;
        f.store().save(kLoginEmail);
        f.open();
        // Opening with a stored code has just pushed the code screen. That move is dropped so that
        // the check below covers the dismissal alone.
        f.navigation.moves.clear();
        f.screen->openEmailSheet();

        f.screen->emailSheet()->dismiss();

        QTRY_VERIFY(!f.screen->emailSheet());
        QVERIFY(f.auth.sent.isEmpty());
        QVERIFY(f.navigation.moves.isEmpty());
        // The address came from the restored code and must survive a sheet that was closed without
        // sending.
        QCOMPARE(f.screen->rememberedEmail(), kLoginEmail);
    }
};

QTEST_GUILESS_MAIN(TestEmailLoginController)
#include "tst_email_login_controller.moc"
