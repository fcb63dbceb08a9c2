/*
 * Checks the rules behind the note actions without a backend: the facts shown about a note,
 * renaming, deleting in batches and deleting one note after a question. Lambdas stand in for the
 * writes, the connection checks and the prompts, and record what the code under test calls.
 * Failures are exceptions thrown inside those lambdas, in two kinds, because a lost connection and
 * another error lead to different texts. Asynchronous calls are run to their end with awaitTask
 * before the results are compared.
 */
#include "await_task.h"
#include "core/errors/error_kinds.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/l10n/date_format.h"
#include "core/errors/error_helpers.h"
#include "features/notes/actions/bulk_delete.h"
#include "features/notes/actions/note_delete_flow.h"
#include "features/notes/actions/note_detail_facts.h"
#include "features/notes/actions/rename_note_state.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <QCoroTimer>

#include <stdexcept>

using namespace corvella;

namespace {

// Kept as an exception_ptr so that a coroutine lambda can throw it at the moment the test needs.
// This kind counts as transient, and renaming answers it with the offline text.
std::exception_ptr transportFailure()
{
    return std::make_exception_ptr(TransportError(QNetworkReply::ConnectionRefusedError, QStringLiteral("refused")));
}

// Not a TransportError, so it takes the general failure path. In renaming, its own wording is
// replaced by the general text and does not reach the user.
std::exception_ptr serverFailure()
{
    return std::make_exception_ptr(std::runtime_error("row is locked"));
}

// Columns in extra replace those of the base row, since inserting an existing key overwrites it.
// Without extras the note has no folder, source, category, style or audio.
Note noteWith(const QJsonObject &extra)
{
    QJsonObject row{{"id", "n1"}, {"user_id", "u1"}, {"title", "Standup"}, {"created_at", "2026-03-05T10:00:00"}, {"updated_at", "2026-03-05T10:00:00"}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return Note::fromJson(row);
}

// Keeps the order of the facts, so comparing the result checks their sequence as well as their
// presence.
QStringList kindsOf(const QList<NoteDetailFact> &facts)
{
    QStringList kinds;
    for (const NoteDetailFact &fact : facts)
        kinds << fact.kind;
    return kinds;
}

// Numbered from 1, so ids(25) runs from n1 to n25 and a test can tell which notes were taken and
// in what order.
QStringList ids(int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << QStringLiteral("n%1").arg(i);
    return out;
}

} // namespace

class TestNoteActionsRules : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row as well as each plain test, so a locale set by one of them does not
    // leak into the next.
    void cleanup() { setCurrentAppLocale(std::nullopt); }

    // The expected order is folder, source, category, style, date, audio, with the date present in
    // each row. An empty audioLabel means that no audio fact is expected and its label and tone
    // are not compared.
    void detailFacts_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<bool>("withFolder");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("audioLabel");
        QTest::addColumn<QString>("audioTone");

        QTest::newRow("nothing but the date") << QJsonObject{} << false << QStringList{"date"} << QString() << QString();
        QTest::newRow("folder, source, category, style")
            << QJsonObject{{"source_type", "youtube"}, {"category", "meeting"}, {"style_name", "Bullet points"}} << true
            << QStringList{"folder", "source", "category", "style", "date"} << QString() << QString();
        QTest::newRow("a plain text source has no fact")
            << QJsonObject{{"source_type", "text"}} << false << QStringList{"date"} << QString() << QString();
        // A duration without a storage path means that the recording exists but has not been
        // uploaded; this is the one audio case with the amber tone.
        QTest::newRow("audio not uploaded yet") << QJsonObject{{"audio_duration_seconds", 12.5}} << false
                                                << QStringList{"date", "audio"} << "Audio is on this device only" << "amber";
        QTest::newRow("audio backed up") << QJsonObject{{"audio_storage_path", "u1/n1.m4a"}} << false
                                         << QStringList{"date", "audio"} << "Audio backed up" << "neutral";
        // Both columns are set, so this row fails if the storage path is looked at before the
        // removal time.
        QTest::newRow("audio removed wins over its old path")
            << QJsonObject{{"audio_storage_path", "u1/n1.m4a"}, {"audio_purged_at", "2026-04-01T00:00:00Z"}} << false
            << QStringList{"date", "audio"} << "Audio removed to save space" << "neutral";
        QTest::newRow("zero seconds and nothing stored is no audio")
            << QJsonObject{{"audio_duration_seconds", 0}} << false << QStringList{"date"} << QString() << QString();
    }

    void detailFacts()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(bool, withFolder);
        QFETCH(QStringList, kinds);
        QFETCH(QString, audioLabel);
        QFETCH(QString, audioTone);
        const AppLocalizations &l10n = lookupAppLocalizations(QStringLiteral("en"));
        std::optional<Folder> folder;
        if (withFolder) {
            // The note itself names no folder; the folder fact comes from the folder handed to
            // noteDetailFacts.
            folder = Folder::fromJson(QJsonObject{{"id", "f1"}, {"name", "Work"}, {"color", "teal"}, {"icon", "work"},
                                                  {"created_at", "2024-01-01T00:00:00Z"}});
        }
        // Today is passed in as a fixed date, so the result does not change with the day the test
        // is run.
        const QList<NoteDetailFact> facts = noteDetailFacts(l10n, noteWith(extra), folder, QDate(2026, 12, 16));
        QCOMPARE(kindsOf(facts), kinds);
        if (withFolder) {
            // The folder comes first and the audio last, which is why first() and last() find them
            // whatever lies between.
            QCOMPARE(facts.first().label, QStringLiteral("Work"));
            QCOMPARE(facts.first().folderColorKey, QStringLiteral("teal"));
        }
        if (!audioLabel.isEmpty()) {
            QCOMPARE(facts.last().label, audioLabel);
            QCOMPARE(facts.last().tone, audioTone);
        }
    }

    void keepOriginalStyleInAnyCase()
    {
        const AppLocalizations &l10n = lookupAppLocalizations(QStringLiteral("en"));
        // With no folder, source or category the style is the first fact. The stored name is
        // matched without regard to case and shown in the catalogue's own spelling.
        const QList<NoteDetailFact> facts =
            noteDetailFacts(l10n, noteWith({{"style_name", "KEEP ORIGINAL"}}), std::nullopt, QDate(2026, 12, 16));
        QCOMPARE(facts.first().kind, QStringLiteral("style"));
        QCOMPARE(facts.first().label, QStringLiteral("Keep original"));
    }

    // The year is left out when it equals today's, 2026 here, and written otherwise. In Burmese
    // the short form adds a word after the day, and the form with the year does not.
    void factDate_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QDate>("created");
        QTest::addColumn<QString>("expected");
        // %M stands for the catalogue's short month name.
        QTest::newRow("this year") << "en" << QDate(2026, 3, 5) << "%M 5";
        QTest::newRow("an earlier year") << "en" << QDate(2023, 11, 30) << "%M 30, 2023";
        QTest::newRow("this year, Burmese") << "my" << QDate(2026, 3, 5) << "%M 5 ရက်";
        QTest::newRow("an earlier year, Burmese") << "my" << QDate(2023, 3, 5) << "%M 5, 2023";
    }

    void factDate()
    {
        QFETCH(QString, language);
        QFETCH(QDate, created);
        QFETCH(QString, expected);
        const AppLocalizations &l10n = lookupAppLocalizations(language);
        const QString text = noteFactDate(l10n, created, QDate(2026, 12, 16));
        // The month name is taken from the catalogue, so the test pins the layout of the date and
        // not the spelling of the month. The copy is needed because replace() changes the string
        // it is called on.
        QCOMPARE(text, QString(expected).replace(QStringLiteral("%M"), monthShortName(l10n, created.month())));
    }

    // writes counts attempts, so a failing write still counts as one. The dialog closes after a
    // successful write or when there is nothing to change; blank text and failures keep it open
    // with an error.
    void renameSave_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("failure"); // 0 none, 1 transient, 2 other
        QTest::addColumn<int>("writes");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("error");

        QTest::newRow("a new name") << "Weekly standup" << 0 << 1 << true << QString();
        // Trimmed, this equals the current name, so it closes without a write. The next row trims
        // to nothing, which is an error instead.
        QTest::newRow("the same name with spaces closes without a write") << "  Standup  " << 0 << 0 << true << QString();
        QTest::newRow("only spaces") << "   " << 0 << 0 << false << "Give the note a name.";
        QTest::newRow("a transient failure") << "Weekly" << 1 << 1 << false
                                             << "You're offline. Connect, then save again — your text stays here.";
        QTest::newRow("another failure") << "Weekly" << 2 << 1 << false
                                         << "Couldn't rename. Your text is still here — try again.";
    }

    void renameSave()
    {
        QFETCH(QString, typed);
        QFETCH(int, failure);
        QFETCH(int, writes);
        QFETCH(bool, closes);
        QFETCH(QString, error);
        // RenameNoteState is given no localizations, so its error texts follow the current app
        // locale; it is fixed before the state is used.
        setCurrentAppLocale(QStringLiteral("en"));
        int written = 0;
        QString writtenTitle;
        RenameNoteState state(QStringLiteral("n1"), QStringLiteral("Standup"),
                              [&](QString, QString title) -> QCoro::Task<> {
                                  // Counted before the failure is thrown, so that a failed attempt
                                  // is included in written.
                                  ++written;
                                  writtenTitle = title;
                                  if (failure == 1)
                                      std::rethrow_exception(transportFailure());
                                  if (failure == 2)
                                      std::rethrow_exception(serverFailure());
                                  co_return;
                              });
        QSignalSpy closed(&state, &RenameNoteState::closed);
        state.setText(typed);
        // The failure thrown by the write does not come out of save(); it ends up as the text in
        // error().
        awaitTask(state.save());
        QCOMPARE(written, writes);
        QCOMPARE(closed.count(), closes ? 1 : 0);
        QCOMPARE(state.error(), error);
        // Must hold after a failure too, or the user could not try again.
        QVERIFY(!state.saving());
        // What was typed stays in the field whatever happened.
        QCOMPARE(state.text(), typed);
        // The field keeps the spaces as typed, but the title handed to the write is trimmed.
        if (writes && !failure)
            QCOMPARE(writtenTitle, typed.trimmed());
    }

    void renameRules()
    {
        RenameNoteState state(QStringLiteral("n1"), QStringLiteral("Standup"), [](QString, QString) -> QCoro::Task<> { co_return; });
        QVERIFY(!state.canSave()); // unchanged
        state.setText(QStringLiteral("  Standup "));
        QVERIFY(!state.canSave()); // the same once trimmed
        // Longer than the limit on purpose: setText cuts the text to kMaxLength instead of
        // refusing it, and the shortened name can still be saved.
        state.setText(QString(130, QLatin1Char('a')));
        QCOMPARE(state.text().size(), RenameNoteState::kMaxLength);
        QVERIFY(state.canSave());
        state.setText(QStringLiteral("   "));
        QVERIFY(!state.canSave());
        // Calling save() while canSave() is false is allowed: it checks the text itself and sets
        // the error for a blank name.
        awaitTask(state.save());
        QVERIFY(!state.error().isEmpty());
        // The next edit clears the error.
        state.setText(QStringLiteral("  x"));
        QVERIFY(state.error().isEmpty());
    }

    void renameSaveRunsOnce()
    {
        int written = 0;
        RenameNoteState state(QStringLiteral("n1"), QStringLiteral("A"), [&](QString, QString) -> QCoro::Task<> {
            ++written;
            // Holds the first write open for 20 ms, so the second save() is called while the first
            // is still running.
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        });
        state.setText(QStringLiteral("B"));
        // A QCoro task starts running when it is called, so the first save has reached the write
        // before the second begins.
        auto first = state.save();
        auto second = state.save();
        // Both tasks must finish: the second ends without a write of its own, and the first after
        // its sleep.
        awaitTask(std::move(second));
        awaitTask(std::move(first));
        QCOMPARE(written, 1);
    }

    void bulkDeleteBatches_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("failingBatch"); // 0 for none, else 1-based
        QTest::addColumn<QList<int>>("batchSizes");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("toast");

        QTest::newRow("25 in 10, 10, 5") << 25 << 0 << QList<int>{10, 10, 5} << 25 << "25 notes deleted";
        QTest::newRow("one note") << 1 << 0 << QList<int>{1} << 1 << "1 note deleted";
        // The refused batch was attempted, so its size appears in the list, but its notes do not
        // count as deleted. The last five are not tried.
        QTest::newRow("the second batch fails") << 25 << 2 << QList<int>{10, 10} << 10
                                                << "Deleted 10 of 25. The rest are still selected — try again.";
        // With nothing deleted there is no partial result to report; the empty toast tells the
        // test to expect the error's own message instead.
        QTest::newRow("the first batch fails") << 25 << 1 << QList<int>{10} << 0 << QString();
    }

    void bulkDeleteBatches()
    {
        QFETCH(int, count);
        QFETCH(int, failingBatch);
        QFETCH(QList<int>, batchSizes);
        QFETCH(int, deleted);
        QFETCH(QString, toast);
        QList<int> sizes;
        QStringList progressed;
        QList<int> counts;
        BulkDeleteSteps steps;
        steps.deleteBatch = [&](QStringList batch) -> QCoro::Task<> {
            // Recorded first, so sizes.size() is the 1-based number of the batch now running. A
            // failingBatch of 0 therefore never matches.
            sizes << int(batch.size());
            if (sizes.size() == failingBatch)
                std::rethrow_exception(transportFailure());
            co_return;
        };
        steps.alive = [] { return true; };
        steps.progress = [&](const QStringList &gone, int soFar) {
            // Gathers the ids reported as gone over all batches, so that their order can be
            // compared with the selection.
            progressed << gone;
            counts << soFar;
        };
        const BulkDeleteOutcome outcome = awaitTask(deleteInBatches(ids(count), steps));
        QCOMPARE(sizes, batchSizes);
        QCOMPARE(outcome.deleted, deleted);
        QCOMPARE(outcome.total, count);
        // A failure is kept in the outcome, not thrown, and is set exactly when a batch failed.
        QCOMPARE(bool(outcome.failure), failingBatch != 0);
        // The selection order is kept: the deleted ones are the first ones.
        QCOMPARE(progressed, ids(count).mid(0, deleted));
        const AppLocalizations &l10n = lookupAppLocalizations(QStringLiteral("en"));
        if (toast.isEmpty())
            QCOMPARE(bulkDeleteResultText(l10n, outcome), friendlyErrorMessage(outcome.failure));
        else
            QCOMPARE(bulkDeleteResultText(l10n, outcome), toast);
    }

    void bulkDeleteStopsWhenTheScreenGoes()
    {
        int batches = 0;
        bool alive = true;
        int progressCalls = 0;
        BulkDeleteSteps steps;
        steps.deleteBatch = [&](QStringList) -> QCoro::Task<> {
            ++batches;
            // Changing this inside the batch makes the screen vanish after the request began but
            // before its progress could be reported.
            alive = false; // the screen goes while this batch runs
            co_return;
        };
        steps.alive = [&] { return alive; };
        steps.progress = [&](const QStringList &, int) { ++progressCalls; };
        const BulkDeleteOutcome outcome = awaitTask(deleteInBatches(ids(25), steps));
        QCOMPARE(batches, 1);
        // The batch succeeded, yet progress is not called, because alive() is asked again between
        // the two. That keeps the callback from reaching a screen that has gone.
        QCOMPARE(progressCalls, 0);
        QVERIFY(outcome.abandoned);
        // The ten notes were deleted before the screen was found gone, so they still count; the
        // other fifteen are not tried.
        QCOMPARE(outcome.deleted, 10);
    }

    // English changes its wording between 1 and 25, while the Burmese rows keep one wording for
    // both and change the number alone.
    void countedTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("progress");
        QTest::newRow("en 1") << "en" << 1 << "Delete 1 note?" << "1 note deleted" << "Deleting 1 of 1…";
        QTest::newRow("en 25") << "en" << 25 << "Delete 25 notes?" << "25 notes deleted" << "Deleting 25 of 25…";
        QTest::newRow("my 1") << "my" << 1 << "မှတ်စု 1 ခု ဖျက်မလား။" << "မှတ်စု 1 ခု ဖျက်ပြီးပါပြီ" << "1 ခုထဲက 1 ခု ဖျက်နေပါတယ်…";
        QTest::newRow("my 25") << "my" << 25 << "မှတ်စု 25 ခု ဖျက်မလား။" << "မှတ်စု 25 ခု ဖျက်ပြီးပါပြီ" << "25 ခုထဲက 25 ခု ဖျက်နေပါတယ်…";
    }

    void countedTexts()
    {
        QFETCH(QString, language);
        QFETCH(int, count);
        QFETCH(QString, question);
        QFETCH(QString, done);
        QFETCH(QString, progress);
        const AppLocalizations &l10n = lookupAppLocalizations(language);
        QCOMPARE(bulkDeleteQuestion(l10n, count), question);
        // Filled by hand as a complete run: deleted equals total and no failure is set, which
        // selects the full result text and not "Deleted 10 of 25".
        BulkDeleteOutcome outcome;
        outcome.deleted = count;
        outcome.total = count;
        QCOMPARE(bulkDeleteResultText(l10n, outcome), done);
        // The true selects the progress wording, which shows the last two numbers; the 0 does not
        // appear in the text.
        QCOMPARE(selectionTitle(l10n, 0, true, count, count), progress);
    }

    // online holds one answer per connection check, so a list is as long as the number of checks
    // the flow is expected to make before it ends.
    void deleteFlow_data()
    {
        QTest::addColumn<QList<bool>>("online"); // answers of the two checks
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QString>("success");
        QTest::addColumn<bool>("recounted");

        QTest::newRow("offline: no question") << QList<bool>{false} << true << false << false << false << QString() << false;
        QTest::newRow("declined") << QList<bool>{true} << false << false << true << false << QString() << false;
        // The connection is checked again after the user agrees, since it can drop while the
        // question is open; the note is then left alone.
        QTest::newRow("offline after the question") << QList<bool>{true, false} << true << false << true << false << QString() << false;
        QTest::newRow("deleted") << QList<bool>{true, true} << true << false << true << true << "Note deleted" << true;
        QTest::newRow("the backend refuses") << QList<bool>{true, true} << true << true << true << false << QString() << false;
    }

    void deleteFlow()
    {
        QFETCH(QList<bool>, online);
        QFETCH(bool, confirmed);
        QFETCH(bool, fails);
        QFETCH(bool, asked);
        QFETCH(bool, deleted);
        QFETCH(QString, success);
        QFETCH(bool, recounted);
        setCurrentAppLocale(QStringLiteral("en"));
        int checks = 0;
        bool wasAsked = false;
        QString successText;
        QString errorText;
        bool recount = false;
        NoteDeletePrompt prompt;
        // Takes the next answer at each call. Past the end of the list it answers false, so an
        // unexpected extra check would read as offline.
        prompt.requireOnline = [&] { return online.value(checks++, false); };
        prompt.confirm = [&]() -> QCoro::Task<bool> {
            // Set before the answer is given, so a declined question still counts as asked.
            wasAsked = true;
            co_return confirmed;
        };
        prompt.showSuccess = [&](QString text) { successText = text; };
        prompt.showError = [&](QString text) { errorText = text; };
        NoteDeleteServices services;
        services.deleteNote = [&](QString) -> QCoro::Task<> {
            if (fails)
                std::rethrow_exception(serverFailure());
            co_return;
        };
        services.recountFolders = [&] { recount = true; };
        // A refused delete comes back as false and a shown error, not as an exception.
        QCOMPARE(awaitTask(deleteNoteAfterAsking(prompt, services, QStringLiteral("n1"))), deleted);
        QCOMPARE(wasAsked, asked);
        QCOMPARE(successText, success);
        // The folders are counted again after a successful delete and in no other case, as their
        // totals change with it.
        QCOMPARE(recount, recounted);
        // An error text belongs to the refused delete alone: going offline or declining shows
        // neither a success nor an error through these callbacks.
        QCOMPARE(errorText.isEmpty(), !fails);
    }
};

QTEST_GUILESS_MAIN(TestNoteActionsRules)
#include "tst_note_actions_rules.moc"
