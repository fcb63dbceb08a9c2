/*
 * Runs maybeShowRetentionPrompt() once for each row of a table and checks its answer, how often
 * the prompt was shown, how long it waited and which flag it wrote. TableSteps starts out with
 * answers that let the prompt through, and a row changes just one condition, so a failing row
 * names the check that broke. There are three kinds of ending: shown with the flag written, not
 * shown but flagged so that the question is settled, and not shown with nothing written, which
 * leaves it open for another time.
 */
#include "features/settings/qml/retention_prompt.h"

#include "await_task.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;
using namespace std::chrono;

namespace {

// Every answer of the prompt's steps set by the test; what it wrote and showed is recorded.
class TableSteps final : public RetentionPromptSteps
{
public:
    // Taken together, these defaults describe the one user who is asked: signed in, sweep on,
    // profile loaded, an early account, no retention chosen, audio recorded and no flag stored.
    std::optional<QString> user = QStringLiteral("u1");
    // Empty means the configuration has not loaded, which is different from false but also ends
    // without a prompt.
    std::optional<bool> sweep = true;
    bool loaded = true;
    // March 2026 lies before the cut-off for new accounts; the "new account" row moves it to
    // September 8, which lies after it.
    std::optional<UtcMicroseconds> createdAt = UtcMicroseconds(sys_days{year{2026} / March / 1});
    std::optional<int> retention;
    // Three answers: true for recorded audio, false for none yet, empty while the notes have not
    // loaded.
    std::optional<bool> audio = true;
    std::optional<QString> stored;
    bool unreadable = false;
    bool shownBeforeWait = true;
    bool shownAfterWait = true;
    // Set by wait() and read by viewShown(), which lets the view vanish during the wait: until
    // then shownBeforeWait counts, afterwards shownAfterWait.
    bool waited = false;
    milliseconds waitedFor{0};
    QStringList written;
    int shows = 0;

    std::optional<QString> userId() const override { return user; }
    std::optional<bool> sweepOn() const override { return sweep; }
    bool profileLoaded() const override { return loaded; }
    std::optional<UtcMicroseconds> profileCreatedAt() const override { return createdAt; }
    std::optional<int> profileRetention() const override { return retention; }
    std::optional<bool> hasRecordedAudio() const override { return audio; }
    QCoro::Task<std::optional<QString>> readFlag(QString) override
    {
        // The exception is thrown inside the coroutine and so reaches the prompt where it awaits
        // the flag.
        if (unreadable)
            throw std::runtime_error("keychain locked");
        co_return stored;
    }
    QCoro::Task<> writeFlag(QString key) override
    {
        written << key;
        co_return;
    }
    QCoro::Task<> wait(milliseconds delay) override
    {
        // Only notes the delay and returns, so the table runs without spending the real time.
        waitedFor = delay;
        waited = true;
        co_return;
    }
    bool viewShown() const override { return waited ? shownAfterWait : shownBeforeWait; }
    QCoro::Task<bool> show() override
    {
        ++shows;
        co_return true;
    }
};

} // namespace

class TestRetentionPrompt : public QObject
{
    Q_OBJECT

private slots:
    void exits_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("interruptible");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("keyWritten");
        QTest::newRow("asked") << "" << true << true << true;
        QTest::newRow("signed out") << "signed out" << true << false << false;
        QTest::newRow("configuration not loaded") << "no config" << true << false << false;
        QTest::newRow("sweep off") << "sweep off" << true << false << false;
        QTest::newRow("profile not loaded") << "no profile" << true << false << false;
        // This row and the next write the flag without showing anything. The question does not
        // apply to these users, and the stored flag ends later attempts early.
        QTest::newRow("retention already chosen") << "retention" << true << false << true;
        QTest::newRow("made after the cut-off") << "new account" << true << false << true;
        QTest::newRow("no recorded audio yet") << "no audio" << true << false << false;
        QTest::newRow("notes not loaded") << "notes unknown" << true << false << false;
        QTest::newRow("already shown on this computer") << "stored" << true << false << false;
        // An unreadable flag counts as a reason not to ask. The error does not escape, and nothing
        // is written.
        QTest::newRow("keychain unreadable") << "unreadable" << true << false << false;
        QTest::newRow("view gone before the wait") << "gone before" << true << false << false;
        QTest::newRow("view gone after the wait") << "gone after" << true << false << false;
        // The steps are the same as in "asked"; only the callback says no. As the wait is already
        // over, this shows that the shell is asked again at the end and that a refusal leaves the
        // flag unwritten.
        QTest::newRow("shell busy after 800 ms") << "" << false << false << false;
    }
    void exits()
    {
        QFETCH(QString, change);
        QFETCH(bool, interruptible);
        QFETCH(bool, shown);
        QFETCH(bool, keyWritten);
        auto steps = std::make_shared<TableSteps>();
        // An empty change matches no branch and keeps the defaults.
        if (change == u"signed out")
            steps->user.reset();
        else if (change == u"no config")
            steps->sweep.reset();
        else if (change == u"sweep off")
            steps->sweep = false;
        else if (change == u"no profile")
            steps->loaded = false;
        else if (change == u"retention")
            steps->retention = -1;
        else if (change == u"new account")
            steps->createdAt = UtcMicroseconds(sys_days{year{2026} / September / 8});
        else if (change == u"no audio")
            steps->audio = false;
        else if (change == u"notes unknown")
            steps->audio.reset();
        else if (change == u"stored")
            steps->stored = QStringLiteral("true");
        else if (change == u"unreadable")
            steps->unreadable = true;
        else if (change == u"gone before")
            steps->shownBeforeWait = false;
        else if (change == u"gone after")
            steps->shownAfterWait = false;

        // The lambda holds its own copy of the value, so it does not matter at which point of the
        // coroutine it is called.
        const bool answer = awaitTask(maybeShowRetentionPrompt(steps, [interruptible] { return interruptible; }));

        QCOMPARE(answer, shown);
        QCOMPARE(steps->shows, shown ? 1 : 0);
        // Rows that end before the wait have no delay to compare.
        if (steps->waited)
            QCOMPARE(steps->waitedFor, kRetentionPromptDelay);
        // The user id is part of the key, "retention_prompt_shown_" followed by "u1", so each
        // account on a computer is asked separately.
        QCOMPARE(steps->written, keyWritten ? QStringList{"retention_prompt_shown_u1"} : QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRetentionPrompt)
#include "tst_retention_prompt.moc"
