/*
 * Checks the decisions behind the summary card with plain values and fake backends, so no view and
 * no server takes part. Table-driven tests feed rows to functions that only compute a text, a
 * language or an open line, while the regeneration and restore tests pass a recording fake to the
 * object under test and read its records afterwards. A fake with a delay suspends its call, which
 * lets a test hold the first task unfinished, start a second one and then wait for both. awaitTask
 * turns each coroutine back into a plain result that QCOMPARE can take.
 */
#include "await_task.h"
#include "core/l10n/app_localizations.h"
#include "features/notes/summary/inline_line_edit.h"
#include "features/notes/summary/summary_length_choice.h"
#include "features/notes/summary/summary_regenerator.h"
#include "features/notes/summary/summary_restore.h"
#include "features/notes/summary/summary_texts.h"

#include <QTest>
#include <qcoro/qcorotimer.h>

#include <chrono>

using namespace corvella;
using namespace std::chrono_literals;

namespace {

// Pins the language of the expected texts, so the rows match whatever locale the machine runs in.
const AppLocalizations &english()
{
    return lookupAppLocalizations(QStringLiteral("en"));
}

// Both parameters are taken by value because the coroutine reads them after it resumes, when a
// caller's temporaries may be gone.
QCoro::Task<bool> answerAfter(std::chrono::milliseconds delay, bool value)
{
    co_await QCoro::sleepFor(delay);
    co_return value;
}

// The backend's versions as one restore sees them; every version sent is written down.
class RecordedRestore final : public SummaryRestoreCalls
{
public:
    // Zero means no suspension at all: the call then runs to its end before the caller gets the
    // task back.
    std::chrono::milliseconds delay{0};
    bool restoreFails = false;
    bool refreshFails = false;
    QStringList restored;

    // The id is written down before the wait and before the throw, so slow and refused calls count
    // as sent too.
    QCoro::Task<> restore(QString versionId) override
    {
        restored << versionId;
        if (delay.count() > 0)
            co_await QCoro::sleepFor(delay);
        if (restoreFails)
            throw std::runtime_error("refused");
    }
    QCoro::Task<> refresh(QString) override
    {
        if (refreshFails)
            throw std::runtime_error("offline");
        // Makes this function a coroutine. The throw above is therefore kept in the task and comes
        // out when the task is awaited, as a failed request would, and not out of the call itself.
        co_return;
    }
};

// The backend and the note's copy as one regeneration sees them; every call is written down.
class RecordedRegeneration final : public SummaryRegenerationCalls
{
public:
    bool fails = false;
    bool cached = false;
    std::chrono::milliseconds delay{0};
    int calls = 0;
    // Starts with a text that no caller sends, so "sent without a language" (no value) can be told
    // from "never called".
    std::optional<QString> sentLanguage = QStringLiteral("unset");
    int refreshed = 0;
    QStringList closed;

    QCoro::Task<bool> regenerate(QString, std::optional<QString> language) override
    {
        ++calls;
        sentLanguage = language;
        // A delayed call takes its answer from answerAfter and returns before fails is read, so
        // setting both gives a late success.
        if (delay.count() > 0) {
            auto answering = answerAfter(delay, cached);
            co_return co_await std::move(answering);
        }
        if (fails)
            throw std::runtime_error("server down");
        co_return cached;
    }
    QCoro::Task<> afterUpdate(QString) override
    {
        ++refreshed;
        co_return;
    }
    void closeEditors(QString id) override { closed << id; }
};

} // namespace

// The summary card's rules apart from its views: the line editor's steps, the output-language choice,
// regeneration and restore guards, and the texts built from pieces.
class TestSummaryRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows sit on both sides of the unit changes, and each age is rounded down: 59 * 60 + 59 =
    // 3599 seconds is still 59 minutes, and 86340 seconds is still 23 hours.
    void relativeAge_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");

        QTest::newRow("30 s") << qint64(30) << "just now";
        QTest::newRow("59 s") << qint64(59) << "just now";
        QTest::newRow("1 min") << qint64(60) << "1m ago";
        QTest::newRow("59 min 59 s") << qint64(59 * 60 + 59) << "59m ago";
        QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23h ago";
        QTest::newRow("24 h") << qint64(24 * 3600) << "1d ago";
        QTest::newRow("6 d") << qint64(6 * 86400) << "6d ago";
        // 20 days are two weeks and six days; the started third week is not counted.
        QTest::newRow("20 d") << qint64(20 * 86400) << "2w ago";
        // A negative age places the time an hour after now, as when two clocks disagree; the text
        // must not show a negative number.
        QTest::newRow("future") << qint64(-3600) << "just now";
    }

    void relativeAge()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        // The present is passed in as a fixed value, so the result never depends on when the test
        // runs. For the "1 min" row the compared time is 11:59:00.
        const QDateTime now = QDateTime::fromString("2026-05-01T12:00:00Z", Qt::ISODate);
        QCOMPARE(summary_texts::relativeAge(english(), now.addSecs(-secondsAgo), now), text);
    }

    void versionTags_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("length"); // empty: none
        QTest::addColumn<QString>("tag");

        QTest::newRow("current") << true << "" << "" << "Current";
        QTest::newRow("hand edit") << false << "edited" << "medium" << "Your edit";
        // A restored version shares the tag of a hand edit, whatever its length.
        QTest::newRow("made by a restore") << false << "restored" << "" << "Your edit";
        QTest::newRow("ai medium") << false << "ai" << "medium" << "AI · Medium";
        QTest::newRow("ai shortest") << false << "ai" << "shortest" << "AI · Shortest";
        // A length code without a text of its own is shown as it came, so the tag still says
        // something.
        QTest::newRow("ai unknown code") << false << "ai" << "xl" << "AI · xl";
        QTest::newRow("ai without length") << false << "ai" << "" << "AI version";
    }

    void versionTags()
    {
        QFETCH(bool, current);
        QFETCH(QString, origin);
        QFETCH(QString, length);
        QFETCH(QString, tag);

        // Having no version at all is how the current summary is passed; its origin and length
        // cells are not read.
        std::optional<OverviewVersion> version;
        if (!current) {
            version = OverviewVersion{};
            version->origin = origin;
            // An empty cell leaves the length unset, which has to give "AI version" and not a tag
            // with nothing after the dot.
            if (!length.isEmpty())
                version->summaryLength = length;
        }
        QCOMPARE(summary_texts::versionTag(english(), version), tag);
    }

    void startingLanguage_data()
    {
        QTest::addColumn<bool>("translate");
        QTest::addColumn<QString>("summaryLanguage"); // empty: none
        QTest::addColumn<QString>("summaryText");
        QTest::addColumn<QString>("starting");

        QTest::newRow("refresh, untranslated") << false << "" << "Plan" << "ORIGINAL";
        QTest::newRow("refresh, kept original") << false << "ORIGINAL" << "Plan" << "ORIGINAL";
        QTest::newRow("refresh, in Thai") << false << "THAI" << "Plan" << "THAI";
        // Text that is in English already does not start on ENGLISH, while the Burmese row below
        // does, even though its language is recorded as ORIGINAL. A summary already translated
        // keeps its language in both modes.
        QTest::newRow("translate, English text") << true << "" << "Plan" << "NONE";
        QTest::newRow("translate, Burmese text") << true << "ORIGINAL" << "အစည်းအဝေး" << "ENGLISH";
        QTest::newRow("translate, already in Thai") << true << "THAI" << "Plan" << "THAI";
    }

    void startingLanguage()
    {
        QFETCH(bool, translate);
        QFETCH(QString, summaryLanguage);
        QFETCH(QString, summaryText);
        QFETCH(QString, starting);
        // An empty cell becomes no value, which is a different input from the recorded code
        // ORIGINAL.
        const std::optional<QString> language = summaryLanguage.isEmpty() ? std::nullopt : std::optional(summaryLanguage);
        QCOMPARE(SummaryLengthChoice::startingLanguage(translate, language, summaryText), starting);
    }

    // One object goes through all the steps, so each check depends on the taps before it. The
    // result of tapTranslate tells the caller whether to open the picker.
    void languageChoice()
    {
        // GIVEN the sheet opened on an untranslated summary
        SummaryLengthChoice choice(QStringLiteral("ORIGINAL"));
        QVERIFY(!choice.isTranslating());
        QCOMPARE(choice.translateTarget(), QStringLiteral("ENGLISH"));

        // WHEN "Translate" is tapped once THEN English is selected without the picker; a second tap opens it
        QVERIFY(!choice.tapTranslate());
        QCOMPARE(choice.selected(), QStringLiteral("ENGLISH"));
        QVERIFY(choice.tapTranslate());

        // WHEN Japanese is picked, then "ORIGINAL" THEN keep original is selected and Japanese remembered
        choice.picked(QStringLiteral("JAPANESE"));
        QCOMPARE(choice.selected(), QStringLiteral("JAPANESE"));
        choice.picked(QStringLiteral("ORIGINAL"));
        QCOMPARE(choice.selected(), QStringLiteral("ORIGINAL"));
        // Keeping the original makes the next tap a first tap again: it returns false and goes
        // back to the remembered Japanese, not to the default English.
        QVERIFY(!choice.tapTranslate());
        QCOMPARE(choice.selected(), QStringLiteral("JAPANESE"));

        // WHEN "Keep original" is tapped THEN the target stays for the next tap
        choice.keepOriginal();
        QCOMPARE(choice.selected(), QStringLiteral("ORIGINAL"));
        QCOMPARE(choice.translateTarget(), QStringLiteral("JAPANESE"));
    }

    void editorSteps_data()
    {
        QTest::addColumn<QString>("openFirst");   // empty: nothing open
        QTest::addColumn<bool>("firstDirty");
        QTest::addColumn<bool>("discard");        // the dialog's answer, when asked
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("openAfter");   // the key open after trying to open "b"

        QTest::newRow("nothing open") << "" << false << false << false << "b";
        QTest::newRow("switch from a clean line") << "a" << false << false << false << "b";
        QTest::newRow("dirty line, keep editing") << "a" << true << false << true << "a";
        QTest::newRow("dirty line, discard") << "a" << true << true << true << "b";
        // Reopening the open line asks nothing although it is dirty, and it counts as opened, so
        // the last check of the test expects it to be clean.
        QTest::newRow("the same line again") << "b" << true << false << false << "b";
    }

    void editorSteps()
    {
        QFETCH(QString, openFirst);
        QFETCH(bool, firstDirty);
        QFETCH(bool, discard);
        QFETCH(bool, asked);
        QFETCH(QString, openAfter);

        NoteInlineEditNotifier edits;
        if (!openFirst.isEmpty())
            edits.set(NoteInlineEdit{openFirst, firstDirty});
        bool wasAsked = false;
        // The captures live in the lambda object and not in the coroutine's frame, and wasAsked is
        // captured by reference, so both have to last until the task has ended. Waiting for the
        // task within this function ensures that.
        auto confirm = [&wasAsked, discard]() -> QCoro::Task<bool> {
            wasAsked = true;
            co_return discard;
        };
        const bool opened = awaitTask(inline_line_edit::open(&edits, QStringLiteral("b"), confirm));

        QCOMPARE(wasAsked, asked);
        // The answer must agree with the state: in the "keep editing" row open gives false and "a"
        // stays open.
        QCOMPARE(opened, openAfter == QLatin1String("b"));
        // Each row ends with a line open, so the optional is read without a check; a row that ends
        // with nothing open would need one.
        QCOMPARE(edits.edit()->key, openAfter);
        // A line that opens starts clean; a kept line keeps its change.
        QCOMPARE(edits.edit()->dirty, opened ? false : firstDirty);
    }

    // Dirty is worked out anew from the field and the stored line, not latched by the first key
    // press. Outer spaces do not count, so " Plan " equals "Plan" and the mark goes away again.
    void typingAndUndoingIsClean()
    {
        NoteInlineEditNotifier edits;
        edits.set(NoteInlineEdit{QStringLiteral("summary"), false});
        inline_line_edit::markDirty(edits, QStringLiteral("summary"), inline_line_edit::isDirty("Plan v2", "Plan"));
        QVERIFY(edits.edit()->dirty);
        inline_line_edit::markDirty(edits, QStringLiteral("summary"), inline_line_edit::isDirty(" Plan ", "Plan"));
        QVERIFY(!edits.edit()->dirty);
    }

    // Both close and markDirty carry the key of the line they mean and do nothing when another
    // line is open. A late call from the editor of "a" therefore cannot shut "b" or mark it as
    // changed.
    void aCloseNeverClosesASuccessor()
    {
        NoteInlineEditNotifier edits;
        edits.set(NoteInlineEdit{QStringLiteral("b"), false});
        inline_line_edit::close(edits, QStringLiteral("a"));
        inline_line_edit::markDirty(edits, QStringLiteral("a"), true);
        QCOMPARE(edits.edit(), std::optional(NoteInlineEdit{QStringLiteral("b"), false}));
        inline_line_edit::close(edits, QStringLiteral("b"));
        QVERIFY(!edits.edit());
    }

    void doneSaves_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("saved"); // empty: nothing saved

        QTest::newRow("unchanged") << "Plan" << "Plan" << "";
        QTest::newRow("spaces only") << "  Plan \n" << "Plan" << "";
        // Clearing a line saves nothing, so the stored text stays; it is not a way to delete the
        // line.
        QTest::newRow("emptied") << "   " << "Plan" << "";
        QTest::newRow("changed") << " Plan v2 " << "Plan" << "Plan v2";
        QTest::newRow("added to an empty line") << "New item" << "" << "New item";
    }

    void doneSaves()
    {
        QFETCH(QString, field);
        QFETCH(QString, line);
        QFETCH(QString, saved);
        // Nothing to save is turned into a null QString, which compares equal to the empty cell of
        // the table.
        QCOMPARE(inline_line_edit::textToSave(field, line).value_or(QString()), saved);
    }

    void twoQuickPressesMakeOneCall()
    {
        // GIVEN a backend that answers after a while
        SummaryRegenerations flags;
        auto backend = std::make_shared<RecordedRegeneration>();
        // Without the delay the first run would be over before generate returned, and the second
        // press would start a run of its own.
        backend->delay = 50ms;
        SummaryRegenerator regenerator(&flags, backend);

        // WHEN two presses come before the first answer, the first keeping the original language
        QCoro::Task<SummaryRegenerationOutcome> first = regenerator.generate("n1", QStringLiteral("ORIGINAL"));
        QVERIFY(flags.isRunning("n1"));
        const SummaryRegenerationOutcome second = awaitTask(regenerator.generate("n1", std::nullopt));

        // THEN the second starts nothing, the first sends no language and refreshes the note
        QCOMPARE(second.kind, SummaryRegenerationOutcome::Kind::AlreadyRunning);
        QCOMPARE(awaitTask(std::move(first)).kind, SummaryRegenerationOutcome::Kind::Updated);
        QCOMPARE(backend->calls, 1);
        // ORIGINAL is the card's own code for keeping the language; it reaches the backend as no
        // value.
        QCOMPARE(backend->sentLanguage, std::nullopt);
        QCOMPARE(backend->refreshed, 1);
        QVERIFY(!flags.isRunning("n1"));
    }

    void regenerationEnds_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("refreshes");

        // A cached answer is a success that leaves the note alone; the refresh belongs to the
        // updated ending.
        QTest::newRow("cached") << false << true << int(SummaryRegenerationOutcome::Kind::Cached) << 0;
        QTest::newRow("updated") << false << false << int(SummaryRegenerationOutcome::Kind::Updated) << 1;
        QTest::newRow("failed") << true << false << int(SummaryRegenerationOutcome::Kind::Failed) << 0;
    }

    void regenerationEnds()
    {
        QFETCH(bool, fails);
        QFETCH(bool, cached);
        QFETCH(int, kind);
        QFETCH(int, refreshes);

        // The flags outlive the regenerator, as they outlive the card that started the run.
        SummaryRegenerations flags;
        // The test shares ownership of the fake, so its records can still be read after the
        // regenerator is gone.
        auto backend = std::make_shared<RecordedRegeneration>();
        backend->fails = fails;
        backend->cached = cached;
        {
            SummaryRegenerator regenerator(&flags, backend);
            const SummaryRegenerationOutcome outcome = awaitTask(regenerator.generate("n1", QStringLiteral("THAI")));
            QCOMPARE(int(outcome.kind), kind);
            QCOMPARE(outcome.error.isEmpty(), !fails);
        }
        QCOMPARE(backend->refreshed, refreshes);
        // The editors are closed exactly once for each ending, the failed one included.
        QCOMPARE(backend->closed, QStringList{"n1"});
        QVERIFY(!flags.isRunning("n1"));
    }

    void oneRestoreAtATime()
    {
        // GIVEN a backend that restores after a while and a refetch that fails
        auto backend = std::make_shared<RecordedRestore>();
        backend->delay = 50ms;
        // Only the fetch after the restore fails; the restore itself has gone through by then, so
        // the outcome must not be a failure.
        backend->refreshFails = true;
        SummaryRestorer restorer(backend);

        // WHEN a second version is restored while the first is on its way
        QCoro::Task<SummaryRestoreOutcome> first = restorer.restore("n1", "v1");
        // The version on its way is known before the first suspension, which is what turns the
        // second call away.
        QCOMPARE(restorer.restoring(), std::optional<QString>("v1"));
        const SummaryRestoreOutcome second = awaitTask(restorer.restore("n1", "v2"));

        // THEN only the first is sent, and it counts as restored although the refetch failed
        QCOMPARE(second.kind, SummaryRestoreOutcome::Kind::Busy);
        QCOMPARE(awaitTask(std::move(first)).kind, SummaryRestoreOutcome::Kind::Restored);
        QCOMPARE(backend->restored, QStringList{"v1"});
        QVERIFY(!restorer.restoring());
    }

    // The exception is turned into an outcome with an error text and does not reach the caller.
    // The version on its way has to be cleared on this path too, or each later restore would be
    // answered with Busy.
    void aFailedRestoreFreesTheSheet()
    {
        auto backend = std::make_shared<RecordedRestore>();
        backend->restoreFails = true;
        SummaryRestorer restorer(backend);
        const SummaryRestoreOutcome outcome = awaitTask(restorer.restore("n1", "v1"));
        QCOMPARE(outcome.kind, SummaryRestoreOutcome::Kind::Failed);
        QVERIFY(!outcome.error.isEmpty());
        QVERIFY(!restorer.restoring());
    }
};

// Creates a QCoreApplication, whose event loop the sleeping fakes need for their timers, without
// needing a display.
QTEST_GUILESS_MAIN(TestSummaryRules)
#include "tst_summary_rules.moc"
