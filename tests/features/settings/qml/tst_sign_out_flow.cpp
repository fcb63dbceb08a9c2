/*
 * Runs the sign-out flow over fake checks and scripted dialogs, then tests the texts of the
 * account page: warnings, header lines and join date. run() first asks for confirmation, then
 * looks for unsent recordings, then for unsynced notes, opens a further dialog only when a count
 * is above zero, and calls signOut() last. The fakes record both sides, calls for the checks and
 * asked for the dialogs, so order is tested by comparing lists. The checks are shared with the
 * flow, while the questions object belongs to the test and has to outlive the run.
 */
#include "core/l10n/app_localizations.h"
#include "core/models/timestamp.h"
#include "features/settings/qml/account_header.h"
#include "features/settings/qml/sign_out_flow.h"

#include "await_task.h"
#include "optional_text_metatype.h"

#include <QCoroSignal>
#include <QTest>

#include <stdexcept>

// Lets an outcome be stored in a QVariant, which the columns of a data table need. The macro has
// to stand outside any namespace.
Q_DECLARE_METATYPE(corvella::SignOutOutcome)

using namespace corvella;

namespace {

// Where a check waits until the test lets it answer (to close the page meanwhile).
enum class HeldAt { nowhere, recordings, notes };

// Stands in for the account's data. The counts, the throw switches and held are set before the
// run, and calls then tells what the flow did and in what order.
class FakeSignOutChecks final : public QObject, public SignOutChecks
{
    Q_OBJECT
public:
    // Empty stands for nobody being signed in.
    std::optional<QString> user = QStringLiteral("u1");
    int recordings = 0;
    int notes = 0;
    bool recordingsThrow = false;
    bool notesThrow = false;
    bool signOutThrows = false;
    // At most one check waits per test, so a single released() signal is enough for both.
    HeldAt held = HeldAt::nowhere;
    QStringList calls;

    std::optional<QString> userId() const override { return user; }
    QCoro::Task<QStringList> unsentRecordings(QString) override
    {
        // Noted before any waiting or throwing, so a check counts as called even when it never
        // gives an answer.
        calls << QStringLiteral("recordings");
        if (held == HeldAt::recordings)
            co_await qCoro(this, &FakeSignOutChecks::released);
        if (recordingsThrow)
            throw std::runtime_error("audio store unreadable");
        // Only the number matters to the tests: with recordings at 3 the ids are note-0, note-1
        // and note-2, and the dialog is asked with a count of 3.
        QStringList ids;
        for (int i = 0; i < recordings; ++i)
            ids << QStringLiteral("note-%1").arg(i);
        co_return ids;
    }
    // Not a coroutine: the flow starts the upload and has nothing to await.
    void sendAllUnsent(QString) override { calls << QStringLiteral("sendAll"); }
    QCoro::Task<int> unsyncedNotes(QString) override
    {
        calls << QStringLiteral("notes");
        if (held == HeldAt::notes)
            co_await qCoro(this, &FakeSignOutChecks::released);
        if (notesThrow)
            throw std::runtime_error("cache unreadable");
        co_return notes;
    }
    QCoro::Task<> signOut() override
    {
        // Noted before the throw, so a failed sign-out still shows up as an attempt.
        calls << QStringLiteral("signOut");
        if (signOutThrows)
            throw std::runtime_error("server not told");
        co_return;
    }

signals:
    // Wakes the check that is waiting. Sent before the check has reached its wait, it would be
    // lost and the check would never answer.
    void released();
};

// Answers the dialogs from a list (true: the confirm button), and notes what was asked.
class ScriptedQuestions final : public SignOutQuestions
{
public:
    // Used up from the front, one for each dialog, in the order the dialogs come.
    QList<bool> answers;
    QStringList asked;

    QCoro::Task<bool> ask(SignOutQuestion question, int count) override
    {
        // Indexed by the value of the question, so the order must match SignOutQuestion, and a
        // value added there needs a name here too.
        static const char *names[] = {"confirm", "recordings", "notes"};
        asked << QStringLiteral("%1:%2").arg(QLatin1String(names[int(question)])).arg(count);
        // With no answer left the dialog counts as refused, so an unexpected question ends the run
        // instead of blocking it.
        co_return answers.isEmpty() ? false : answers.takeFirst();
    }
};

} // namespace

Q_DECLARE_METATYPE(HeldAt)

// The account page's sign-out: what it asks, in which order, and what it leaves done.
class TestSignOutFlow : public QObject
{
    Q_OBJECT

private slots:
    void runsTheChecksInOrder_data()
    {
        QTest::addColumn<int>("recordings");
        QTest::addColumn<int>("notes");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<SignOutOutcome>("outcome");
        const QStringList bothChecks{"recordings", "notes"};
        QTest::newRow("nothing pending: only the confirm dialog") << 0 << 0 << QList<bool>{true} << QStringList{"confirm:0"}
                                                                  << QStringList{"recordings", "notes", "signOut"} << SignOutOutcome::signedOut;
        // No check has run: the data is looked at only after the user has confirmed.
        QTest::newRow("confirm refused") << 0 << 0 << QList<bool>{false} << QStringList{"confirm:0"} << QStringList{}
                                         << SignOutOutcome::refused;
        QTest::newRow("one recording, signed out anyway") << 1 << 0 << QList<bool>{true, true}
                                                          << QStringList{"confirm:0", "recordings:1"}
                                                          << QStringList{"recordings", "notes", "signOut"} << SignOutOutcome::signedOut;
        // In the recordings dialog false means "upload first", not "cancel". The upload is started
        // and the run ends there, so the two unsynced notes are never looked for.
        QTest::newRow("three recordings, upload first") << 3 << 2 << QList<bool>{true, false}
                                                        << QStringList{"confirm:0", "recordings:3"}
                                                        << QStringList{"recordings", "sendAll"} << SignOutOutcome::uploading;
        QTest::newRow("three unsynced notes, signed out anyway") << 0 << 3 << QList<bool>{true, true}
                                                                 << QStringList{"confirm:0", "notes:3"}
                                                                 << QStringList{"recordings", "notes", "signOut"} << SignOutOutcome::signedOut;
        // In the notes dialog false is a plain refusal. Both checks have run by then, and signOut
        // is missing from the calls.
        QTest::newRow("one unsynced note refused") << 0 << 1 << QList<bool>{true, false} << QStringList{"confirm:0", "notes:1"}
                                                   << bothChecks << SignOutOutcome::refused;
        // The warnings are independent: accepting the first does not skip the second, and each
        // carries its own count.
        QTest::newRow("both warned, both accepted") << 1 << 3 << QList<bool>{true, true, true}
                                                    << QStringList{"confirm:0", "recordings:1", "notes:3"}
                                                    << QStringList{"recordings", "notes", "signOut"} << SignOutOutcome::signedOut;
    }
    void runsTheChecksInOrder()
    {
        QFETCH(int, recordings);
        QFETCH(int, notes);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, calls);
        QFETCH(SignOutOutcome, outcome);
        auto checks = std::make_shared<FakeSignOutChecks>();
        checks->recordings = recordings;
        checks->notes = notes;
        ScriptedQuestions questions;
        questions.answers = answers;
        SignOutFlow flow(checks, questions);
        QCOMPARE(awaitTask(flow.run()), outcome);
        QCOMPARE(questions.asked, asked);
        QCOMPARE(checks->calls, calls);
        // Holds for every row, whichever way the run ended.
        QVERIFY(!flow.signingOut());
    }

    void withoutAUserSignsOutAfterTheConfirm()
    {
        auto checks = std::make_shared<FakeSignOutChecks>();
        // Without a user id there is nothing to look up. The two recordings set below are there to
        // show that neither check is called.
        checks->user.reset();
        checks->recordings = 2;
        ScriptedQuestions questions;
        questions.answers = {true};
        SignOutFlow flow(checks, questions);
        QCOMPARE(awaitTask(flow.run()), SignOutOutcome::signedOut);
        QCOMPARE(checks->calls, QStringList{"signOut"});
    }

    void aThrowingCheckStopsWithoutSigningOut_data()
    {
        QTest::addColumn<bool>("recordingsThrow");
        QTest::newRow("the recordings check") << true;
        QTest::newRow("the notes check") << false;
    }
    void aThrowingCheckStopsWithoutSigningOut()
    {
        QFETCH(bool, recordingsThrow);
        auto checks = std::make_shared<FakeSignOutChecks>();
        checks->recordingsThrow = recordingsThrow;
        // Exactly one check throws in each row. In the notes row the recordings check passes with
        // 0, so the run gets as far as the second check.
        checks->notesThrow = !recordingsThrow;
        ScriptedQuestions questions;
        questions.answers = {true};
        SignOutFlow flow(checks, questions);
        QCOMPARE(awaitTask(flow.run()), SignOutOutcome::stopped);
        QVERIFY(!checks->calls.contains("signOut"));
        // A failed check is not taken for a clean result, and no warning with a made-up count
        // appears either.
        QCOMPARE(questions.asked, QStringList{"confirm:0"});
    }

    void aFailedSignOutIsReportedAndClearsTheSpinner()
    {
        auto checks = std::make_shared<FakeSignOutChecks>();
        checks->signOutThrows = true;
        ScriptedQuestions questions;
        questions.answers = {true};
        SignOutFlow flow(checks, questions);
        QStringList failures;
        QList<bool> spinner;
        connect(&flow, &SignOutFlow::failed, this, [&](const QString &message) { failures << message; });
        // The signal carries no value, so the flag is read each time it fires. The list true,
        // false then proves that it went on and came off again despite the failure.
        connect(&flow, &SignOutFlow::signingOutChanged, this, [&] { spinner << flow.signingOut(); });
        QCOMPARE(awaitTask(flow.run()), SignOutOutcome::failed);
        QCOMPARE(failures.size(), 1);
        QVERIFY(!failures.first().isEmpty());
        QCOMPARE(spinner, (QList<bool>{true, false}));
    }

    // Once the page is gone, no dialog can be shown. A check that finds something would need one,
    // so the run ends as pageClosed; a check that finds nothing needs none, and the confirmed
    // sign-out goes through.
    void thePageClosedDuringACheck_data()
    {
        QTest::addColumn<HeldAt>("held");
        QTest::addColumn<int>("recordings");
        QTest::addColumn<int>("notes");
        QTest::addColumn<SignOutOutcome>("outcome");
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("recordings found") << HeldAt::recordings << 1 << 0 << SignOutOutcome::pageClosed << false;
        QTest::newRow("nothing found while the recordings were checked") << HeldAt::recordings << 0 << 0
                                                                         << SignOutOutcome::signedOut << true;
        QTest::newRow("notes found") << HeldAt::notes << 0 << 2 << SignOutOutcome::pageClosed << false;
        QTest::newRow("nothing found while the notes were checked") << HeldAt::notes << 0 << 0 << SignOutOutcome::signedOut
                                                                    << true;
    }
    void thePageClosedDuringACheck()
    {
        QFETCH(HeldAt, held);
        QFETCH(int, recordings);
        QFETCH(int, notes);
        QFETCH(SignOutOutcome, outcome);
        QFETCH(bool, signedOut);
        // GIVEN a check that waits, on a page that is closed meanwhile
        auto checks = std::make_shared<FakeSignOutChecks>();
        checks->held = held;
        checks->recordings = recordings;
        checks->notes = notes;
        ScriptedQuestions questions;
        // One answer, for the confirm dialog. No further question may be asked after the page has
        // closed.
        questions.answers = {true};
        // Kept on the heap so that the test can destroy it while run() is suspended.
        auto flow = std::make_unique<SignOutFlow>(checks, questions);
        std::optional<SignOutOutcome> ended;
        // Takes the result by callback, since the test has to go on working while the run is
        // paused. ended stays empty until the coroutine finishes.
        QCoro::connect(flow->run(), this, [&](SignOutOutcome result) { ended = result; });
        // The name enters calls just before the check starts to wait, with no suspension between,
        // so from here on released() is sure to be heard.
        QTRY_VERIFY(checks->calls.contains(held == HeldAt::recordings ? "recordings" : "notes"));
        // Destroys the flow under its own running coroutine, which from here on must not touch its
        // members.
        flow.reset();
        // WHEN the check answers
        emit checks->released();
        // THEN no dialog comes up, and the sign-out goes ahead only when nothing was found
        QTRY_VERIFY(ended.has_value());
        QCOMPARE(*ended, outcome);
        QCOMPARE(questions.asked, QStringList{"confirm:0"});
        QCOMPARE(checks->calls.contains("signOut"), signedOut);
    }

    void theWarningsReadOneOrOther_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("recordings");
        QTest::addColumn<QString>("notes");
        // The count changes more than the number: "is" and "it" become "are" and "them". Burmese
        // has a single plural form, so one row is enough for it.
        QTest::newRow("en one") << "en" << 1 << "1 recording is only on this Mac. Signing out will delete it."
                                << "1 note hasn't synced to the cloud yet. Signing out will discard it from this device.";
        QTest::newRow("en other") << "en" << 3 << "3 recordings are only on this Mac. Signing out will delete them."
                                  << "3 notes haven't synced to the cloud yet. Signing out will discard them from this device.";
        QTest::newRow("my other") << "my" << 3
                                  << "အသံသွင်းချက် 3 ခုက ဒီMacထဲမှာပဲ ရှိပါသေးတယ်။ ထွက်လိုက်ရင် ပျက်သွားပါမယ်။"
                                  << "မှတ်စု 3 ခု cloud ပေါ် sync မရောက်သေးပါဘူး။ ထွက်လိုက်ရင် ဒီစက်ထဲက ပျက်သွားပါမယ်။";
    }
    void theWarningsReadOneOrOther()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, recordings);
        QFETCH(QString, notes);
        const AppLocalizations &l10n = lookupAppLocalizations(language);
        // The device name is passed in and set into the sentence, so the expected texts contain
        // "Mac".
        QCOMPARE(l10n.signOutRecordingsOnDevice(count, QStringLiteral("Mac")), recordings);
        QCOMPARE(l10n.signOutNotesUnsynced(count), notes);
    }

    void theHeaderLines_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // The name is shown without its outer blanks.
        QTest::newRow("a name and an e-mail") << true << std::optional<QString>(" Ada ") << "ada@example.com" << "Ada"
                                              << "ada@example.com";
        // A name of blanks counts as no name. The e-mail moves up to the first line, and the
        // second stays empty so that it isn't shown twice.
        QTest::newRow("a name of spaces shows the e-mail once") << true << std::optional<QString>("   ") << "ada@example.com"
                                                                << "ada@example.com" << "";
        // While the profile is loading the first line stays empty, because the name may still
        // arrive. Only a loaded profile without name and e-mail gives "Corvella User", as in the
        // next row.
        QTest::newRow("loading with an e-mail") << false << std::optional<QString>() << "ada@example.com" << ""
                                                << "ada@example.com";
        QTest::newRow("neither name nor e-mail") << true << std::optional<QString>() << "" << "Corvella User" << "";
    }
    void theHeaderLines()
    {
        QFETCH(bool, loaded);
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, email);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const AccountHeaderLines lines = accountHeaderLines(loaded, name, std::nullopt, email, QStringLiteral("en"));
        QCOMPARE(lines.firstLine, first);
        QCOMPARE(lines.emailLine, second);
        // No creation date was passed in, so there is no join line at all.
        QCOMPARE(lines.joinedLine, QString());
    }

    void theJoinDate_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("joined");
        QTest::newRow("en") << "en" << "Joined Mar 2024";
        QTest::newRow("my, Latin digits") << "my" << "MONTH 2024 မှာ ဝင်ခဲ့";
    }
    void theJoinDate()
    {
        QFETCH(QString, language);
        QFETCH(QString, joined);
        // The middle of the month, so that no time zone moves it.
        const std::optional<Timestamp> created = Timestamp::tryParse(QStringLiteral("2024-03-15T12:00:00Z"));
        const AccountHeaderLines lines = accountHeaderLines(true, QStringLiteral("Ada"), created, QString(), language);
        // The Burmese line is checked in parts, leaving the month name open: the year in Latin
        // digits, the fixed ending, and no English month.
        if (language == QLatin1String("my")) {
            QVERIFY2(lines.joinedLine.contains(QStringLiteral("2024")), qPrintable(lines.joinedLine));
            QVERIFY2(lines.joinedLine.endsWith(QStringLiteral(" မှာ ဝင်ခဲ့")), qPrintable(lines.joinedLine));
            // This is the Burmese digit two, which 2024 would contain if it were written in
            // Burmese digits.
            QVERIFY2(!lines.joinedLine.contains(QStringLiteral("၂")), qPrintable(lines.joinedLine));
            QVERIFY(!lines.joinedLine.contains(QStringLiteral("Mar")));
        } else {
            QCOMPARE(lines.joinedLine, joined);
        }
    }
};

QTEST_GUILESS_MAIN(TestSignOutFlow)
#include "tst_sign_out_flow.moc"
