/*
 * Takes the one-time code page from typing to sign-in, resend and leaving, with a fake auth
 * service and fake navigation that record what they were asked. Preferences are real but live in a
 * temporary folder, and time is a plain variable that only moves when a test moves it. The order
 * matters: a stored code or a planned failure has to be in place before the step that uses it,
 * since start reads the store and the sixth digit starts the check. Where a test needs to see a
 * request in progress, a hold flag keeps it open until the gate emits opened.
 */
#include "fake_email_code_auth.h"
#include "features/auth/pending_code_store.h"
#include "features/auth/qml/otp_screen_model.h"
#include "preferences/preferences.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvella;

namespace {

// A fixed instant, so that ages and countdowns come out the same on every run.
const QDateTime kStart = QDateTime::fromMSecsSinceEpoch(1'780'000'000'000LL);
const QString kOtpEmail = QStringLiteral("ada@example.com");
const QString kCodeText = QStringLiteral("That code didn't work. Check the newest email, or send a new code.");

struct OtpFixture
{
    // The folder is declared before the preferences because their file path is built from it. It
    // is also destroyed after them, so the file's folder outlives its user.
    QTemporaryDir dir;
    Preferences preferences{dir.filePath(QStringLiteral("prefs.ini"))};
    QDateTime now = kStart;
    FakeEmailCodeAuth auth;
    FakeNavigation navigation;
    QList<QUrl> opened;
    OtpScreenModel model;

    // Each call builds a new store over the same preferences and clock, so a test reads what the
    // model really wrote and not a cached copy.
    PendingCodeStore store() { return PendingCodeStore(preferences, [this] { return now; }); }

    void open(const QString &email = kOtpEmail)
    {
        // Address, then dependencies, then start. Start compares the address with the stored entry
        // to set the countdown, so both must be there by then.
        model.setEmail(email);
        // The clock function reads now on every call, so a later advance is seen without attaching
        // again.
        model.attach(OtpScreenModel::Deps{auth, preferences, navigation, [this] { return now; },
                                          [this](const QUrl &url) {
                                              opened.append(url);
                                              return true;
                                          },
                                          false});
        model.start();
    }

    void advance(qint64 ms)
    {
        // Time moves first and the tick follows, so the tick sees the new time. No real waiting
        // takes place.
        now = now.addMSecs(ms);
        model.tick();
    }
};

std::exception_ptr refused(const QString &code, const QString &status = QStringLiteral("403"))
{
    // Builds the exception without throwing it, ready for the fake to raise when the check runs.
    return std::make_exception_ptr(AuthError(QStringLiteral("refused"), status, code));
}

} // namespace

class TestOtpScreenModel : public QObject
{
    Q_OBJECT

private slots:
    void sixDigitsStartTheCheckAndSignIn()
    {
        OtpFixture f;
        f.store().save(kOtpEmail);
        f.open();

        // Letters are dropped and a seventh digit is refused.
        f.model.setCode(QStringLiteral("12a34"));
        // Four digits remain after the letter is dropped, so the page cannot verify yet and an
        // explicit verify sends nothing.
        QCOMPARE(f.model.code(), QStringLiteral("1234"));
        QVERIFY(!f.model.canVerify());
        f.model.verify();
        QVERIFY(f.auth.checked.isEmpty());

        // Cut to 123456, which is complete, so the check starts from setCode alone with no call to
        // verify.
        f.model.setCode(QStringLiteral("1234567"));

        QCOMPARE(f.auth.checked, QStringList{kOtpEmail + QStringLiteral(":123456")});
        QCOMPARE(f.navigation.moves, QStringList{QStringLiteral("go /")});
        // A successful sign-in also removes the stored entry, which was saved at the top of this
        // test.
        QVERIFY(!f.preferences.contains(PendingCodeStore::emailKey));
        QVERIFY(!f.model.verifying());
    }

    void pastedCodeWithSpacesIsChecked()
    {
        OtpFixture f;
        f.open();
        // Spaces are dropped before the length is limited. Cutting to six characters first would
        // leave only four digits.
        f.model.setCode(QStringLiteral(" 123 456 "));
        QCOMPARE(f.auth.checked, QStringList{kOtpEmail + QStringLiteral(":123456")});
    }

    void failedCheckEmptiesTheFieldAndShowsTheText_data()
    {
        QTest::addColumn<QString>("errorCode");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("expired") << "otp_expired" << "403" << kCodeText;
        QTest::newRow("rate limit") << "over_request_rate_limit" << "429"
                                    << QStringLiteral("Too many tries. Wait a few minutes, then try again.");
        QTest::newRow("server") << "unexpected_failure" << "500" << QStringLiteral("Server error. Please try again.");
    }
    void failedCheckEmptiesTheFieldAndShowsTheText()
    {
        QFETCH(QString, errorCode);
        QFETCH(QString, status);
        QFETCH(QString, text);
        OtpFixture f;
        f.store().save(kOtpEmail);
        f.open();
        // Must be set before the code, because the sixth digit starts the check at once.
        f.auth.verifyFailure = refused(errorCode, status);
        QSignalSpy focus(&f.model, &OtpScreenModel::focusRequested);

        f.model.setCode(QStringLiteral("123456"));

        QCOMPARE(f.model.error(), text);
        QCOMPARE(f.model.code(), QString());
        QCOMPARE(focus.count(), 1);
        QVERIFY(f.navigation.moves.isEmpty());
        // A refused code stays pending, so the user can try again or ask for a new one.
        QVERIFY(f.preferences.contains(PendingCodeStore::emailKey));

        // Typing again clears the error.
        f.model.setCode(QStringLiteral("1"));
        QCOMPARE(f.model.error(), QString());
    }

    void fieldIsReadOnlyWhileChecking()
    {
        OtpFixture f;
        f.open();
        // Keeps the check open at the gate, so the page can be observed while it is verifying.
        f.auth.holdVerify = true;
        f.model.setCode(QStringLiteral("123456"));
        QVERIFY(f.model.verifying());
        QCOMPARE(f.model.verifyLabel(), QStringLiteral("Checking…"));

        // Both calls must be ignored: the code keeps six digits and the service is asked only
        // once.
        f.model.setCode(QStringLiteral("12345"));
        f.model.verify();
        QCOMPARE(f.model.code(), QStringLiteral("123456"));
        QCOMPARE(f.auth.checked.size(), 1);

        emit f.auth.gate.opened();
        QTRY_VERIFY(!f.model.verifying());
    }

    void aSignInThatTakesThePageAwayStillForgetsTheCode()
    {
        // GIVEN a pending code and a check that waits
        OtpFixture f;
        f.store().save(kOtpEmail);
        f.auth.holdVerify = true;
        // Held by pointer so that the page can be destroyed in the middle of the check, which the
        // fixture's own model cannot do.
        auto page = std::make_unique<OtpScreenModel>();
        page->setEmail(kOtpEmail);
        page->attach(OtpScreenModel::Deps{f.auth, f.preferences, f.navigation, [&f] { return f.now; },
                                          [](const QUrl &) { return true; }, false});
        page->start();
        page->setCode(QStringLiteral("123456"));
        // WHEN the sign-in replaces the page before the check answers
        page.reset();
        emit f.auth.gate.opened();
        // THEN the next sign-in screen does not reopen the code page
        QTRY_VERIFY(!f.preferences.contains(PendingCodeStore::emailKey));
        // The stored code is forgotten even without the page, but a page that is gone must not
        // navigate.
        QVERIFY(f.navigation.moves.isEmpty());
    }

    void resendWaitsSixtySecondsOnTheClock()
    {
        OtpFixture f;
        f.open();
        // Nothing was stored, so the countdown starts at the full 60 seconds.
        QCOMPARE(f.model.secondsLeft(), 60);
        QCOMPARE(f.model.resendLabel(), QStringLiteral("Send a new code in 1:00"));
        // Asking during the countdown sends nothing, even when the method is called directly.
        f.model.resend();
        QVERIFY(f.auth.sent.isEmpty());

        f.advance(59'000);
        QCOMPARE(f.model.resendLabel(), QStringLiteral("Send a new code in 0:01"));
        QVERIFY(!f.model.canResend());
        f.advance(1'000);
        QCOMPARE(f.model.secondsLeft(), 0);
        QCOMPARE(f.model.resendLabel(), QStringLiteral("Send a new code"));

        // WHEN a new code is asked for
        QSignalSpy notices(&f.model, &OtpScreenModel::notice);
        // A half-typed code makes it visible that the resend empties the field.
        f.model.setCode(QStringLiteral("12"));
        f.model.resend();

        // THEN it goes out, the field is emptied, the pending code is rewritten and the countdown restarts
        QCOMPARE(f.auth.sent, QStringList{kOtpEmail});
        QCOMPARE(f.model.code(), QString());
        QCOMPARE(notices.count(), 1);
        QCOMPARE(f.model.secondsLeft(), 60);
        // This test saved nothing itself, so the entry can only come from the resend. Its time is
        // the start plus 60 seconds, which is why a full 60 are left again.
        const std::optional<PendingEmailCode> pending = f.store().read();
        QVERIFY(pending);
        QCOMPARE(pending->sentAt, f.now);
    }

    void failedResendKeepsTheCountdownAtZero()
    {
        OtpFixture f;
        f.open();
        f.advance(60'000);
        f.auth.sendFailure = std::make_exception_ptr(AuthRetryableFetchError(QStringLiteral("no route")));

        f.model.resend();

        QCOMPARE(f.model.error(), QStringLiteral("Connection lost. Please check your network and try again."));
        // Only a code that went out restarts the countdown. After a failure the button stays
        // usable for another try.
        QCOMPARE(f.model.secondsLeft(), 0);
        QVERIFY(f.model.canResend());
    }

    void resendIsSingle()
    {
        OtpFixture f;
        f.open();
        f.advance(60'000);
        f.auth.holdSend = true;
        f.model.resend();
        QCOMPARE(f.model.resendLabel(), QStringLiteral("Sending…"));
        // The first request is still held open, so this one is dropped and a single send is
        // recorded.
        f.model.resend();
        QCOMPARE(f.auth.sent.size(), 1);
        emit f.auth.gate.opened();
        QTRY_VERIFY(!f.model.resending());
    }

    void countdownStartsFromTheStoredSentAt_data()
    {
        QTest::addColumn<QString>("storedEmail");
        QTest::addColumn<qint64>("sentAgoMs");
        QTest::addColumn<int>("left");
        // 60 minus 45 leaves 15, and letter case in the address does not matter. Two minutes is
        // past the wait but the code is still valid, so 0 is left. At 600 seconds the entry has
        // expired and counts as absent, so the full 60 return, as they do for another person's
        // address.
        QTest::newRow("same address, 45 s ago") << kOtpEmail << qint64(45'000) << 15;
        QTest::newRow("other letter case") << QStringLiteral("Ada@Example.com") << qint64(45'000) << 15;
        QTest::newRow("two minutes ago") << kOtpEmail << qint64(120'000) << 0;
        QTest::newRow("another address") << QStringLiteral("bob@example.com") << qint64(45'000) << 60;
        QTest::newRow("expired") << kOtpEmail << qint64(600'000) << 60;
    }
    void countdownStartsFromTheStoredSentAt()
    {
        QFETCH(QString, storedEmail);
        QFETCH(qint64, sentAgoMs);
        QFETCH(int, left);
        OtpFixture f;
        // Stored before open, because start takes the countdown from this entry.
        f.store().save(storedEmail, kStart.addMSecs(-sentAgoMs));
        f.open();
        QCOMPARE(f.model.secondsLeft(), left);
    }

    void leavingForgetsThePendingCode()
    {
        OtpFixture f;
        f.store().save(kOtpEmail);
        f.open();
        f.model.leave();
        QCOMPARE(f.navigation.moves, QStringList{QStringLiteral("pop")});
        QVERIFY(!f.preferences.contains(PendingCodeStore::emailKey));
        QVERIFY(!f.preferences.contains(PendingCodeStore::sentAtKey));
    }

    void gmailOpensTheInbox()
    {
        OtpFixture f;
        // The leading space and capitals check that the address is normalised before its domain is
        // judged.
        f.open(QStringLiteral(" Ada@Gmail.com"));
        QVERIFY(f.model.gmail());
        f.model.openGmail();
        QCOMPARE(f.opened, QList<QUrl>{QUrl(OtpScreenModel::gmailInboxUrl)});
    }
};

QTEST_GUILESS_MAIN(TestOtpScreenModel)
#include "tst_otp_screen_model.moc"
