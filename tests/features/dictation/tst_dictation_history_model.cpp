#include "await_task.h"
#include "dictation_history_scope.h"
#include "domain/dictation/data/dictation_repository.h"
#include "domain/dictation/state/dictation_history_notifier.h"
#include "domain/vocabulary/data/vocabulary_repository.h"
#include "features/dictation/qml/dictation_history_model.h"
#include "share_target/fake_share_target.h"

#include <QDir>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

namespace {

// The history over the stand-in for one signed-in user: the app's repository and vocabulary on files of the
// test's own, a clipboard the test reads, and the model the column shows.
struct HistoryRig : test::DictationHistoryWorld
{
    // Declared before the model, which holds a pointer to it: members are destroyed in reverse
    // order, so the model goes first. The scope and the folder sit in the base and outlive both.
    FakeShareTarget clipboard;
    DictationHistoryModel model;

    explicit HistoryRig(test::BackendFixture &backend)
        : DictationHistoryWorld(backend)
    {
        // The base constructor has already set the overrides, so these reads create the test's
        // versions of the providers.
        model.setSources({&scope.read(dictationHistoryProvider), &repository(), &scope.read(vocabularyRepositoryProvider),
                          &clipboard, &scope, {}});
    }
    DictationRepository &repository() { return scope.read(dictationRepositoryProvider); }
    // Reads the repository and not the model, so a test can tell what is stored from what is
    // shown.
    QList<DictationEntry> history() { return awaitTask(repository().history()); }
    void written(const QString &text, double seconds)
    {
        awaitTask(repository().addWritten(QStringLiteral("TextEdit"), DictationOutput(), std::nullopt, text, seconds));
    }
    // The model's rows, once the history has loaded again after the last change.
    bool settled(int rows)
    {
        // Both conditions are needed: the row count may already fit while a load is still under
        // way. Gives false after five seconds, which fails the caller's QVERIFY.
        return QTest::qWaitFor([&] { return model.rows()->rowCount() == rows && model.phase() != u"loading"; }, 5000);
    }
    QString firstId()
    {
        return model.rows()->data(model.rows()->index(0), DictationHistoryRows::EntryIdRole).toString();
    }
    QString firstText() { return model.rows()->data(model.rows()->index(0), DictationHistoryRows::TextRole).toString(); }
};

} // namespace

// The history column's model over the stand-in: the header, the search, and the edit, retry and clear actions.
class TestDictationHistoryModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_backend.start()); }
    void init()
    {
        // Runs before every data row too, so each row of edits and retries starts without the
        // entries of the one before.
        QVERIFY(m_backend.reset());
        // A fault with a count of -1 does not run out by itself; left in place, it would also fail
        // the transcriptions of later rows.
        QVERIFY(m_backend.clearFaults());
    }

    void theHeaderAndTheSearch()
    {
        HistoryRig rig(m_backend);
        // GIVEN only a take without speech and a failed take
        awaitTask(rig.repository().addNotHeard(QStringLiteral("noSpeech")));
        awaitTask(rig.repository().addFailed(QStringLiteral("Mail"), QByteArray("fLaC"), QStringLiteral("audio/flac"), 3));
        QVERIFY(rig.settled(2));
        // THEN no count, but Clear all is possible
        QVERIFY(rig.model.countLine().isEmpty());
        // Clearing depends on there being entries of whatever kind, while the count line needs a
        // written one.
        QVERIFY(rig.model.canClearAll());
        // WHEN a written take of 65.4 s comes
        rig.written(QStringLiteral("Meet Aung at the Shwedagon"), 65.4);
        QVERIFY(rig.settled(3));
        // The minutes are rounded up: 65.4 s is a little over one minute and gives 2. The failed
        // take's 3 s are not part of the count.
        QCOMPARE(rig.model.countLine(), QStringLiteral("1 dictation · 2 min"));
        // The length is rounded to whole seconds instead, so 65.4 s becomes 65 s, shown as 1:05.
        // Row 0 is the take added last.
        QCOMPARE(rig.model.rows()->data(rig.model.rows()->index(0), DictationHistoryRows::LengthRole).toString(), QStringLiteral("1:05"));
        QCOMPARE(rig.model.rows()->data(rig.model.rows()->index(0), DictationHistoryRows::DayLabelRole).toString(), QStringLiteral("TODAY"));
        // AND a search keeps only the written ones that match
        rig.model.setSearch(QStringLiteral("shwe"));
        // The search ignores case, as "shwe" finds "Shwedagon". It filters the loaded rows at
        // once, so there is no wait here.
        QCOMPARE(rig.model.rows()->rowCount(), 1);
        QCOMPARE(rig.model.countLine(), QStringLiteral("1 dictation · 2 min"));
        rig.model.setSearch(QStringLiteral("<b>zz</b>"));
        QCOMPARE(rig.model.phase(), QStringLiteral("noMatch"));
        // The search text appears in the message exactly as typed, with its angle brackets neither
        // removed nor escaped.
        QCOMPARE(rig.model.emptyText(), QStringLiteral("Nothing matches “<b>zz</b>”"));
        // AND Copy puts the text on the clipboard
        rig.model.setSearch(QString());
        QSignalSpy toasts(&rig.model, &DictationHistoryModel::toast);
        rig.model.copy(rig.firstId());
        QCOMPARE(rig.clipboard.copied, QStringList{QStringLiteral("Meet Aung at the Shwedagon")});
        // value() gives an empty value when no toast came, so the comparison fails with a message
        // where at() would stop the program.
        QCOMPARE(toasts.value(0).value(0).toString(), QStringLiteral("Copied"));
    }

    void edits_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("captured");
        const QString said = QStringLiteral("Call Ko Aung about the Shwedagon trip");
        // Spaces around the text are kept; only a text made of nothing but spaces is turned down.
        QTest::newRow("spaces added around") << " " + said + " " << " " + said + " " << "Saved" << false;
        // A blank edit keeps the old text and says nothing, so an entry can't be emptied this way.
        QTest::newRow("all spaces") << "   " << said << "" << false;
        QTest::newRow("unchanged") << said << said << "" << false;
        // A single changed word counts as a spelling correction: "Aungthu" goes into the
        // vocabulary, and the undo offer takes the place of the "Saved" toast.
        QTest::newRow("one corrected name") << "Call Ko Aungthu about the Shwedagon trip" << "Call Ko Aungthu about the Shwedagon trip"
                                            << "" << true;
        // Here nearly every word differs, so it is a new text and no correction; nothing goes into
        // the vocabulary.
        QTest::newRow("reworded") << "Remind me to book the flights tomorrow morning" << "Remind me to book the flights tomorrow morning"
                                  << "Saved" << false;
    }
    void edits()
    {
        QFETCH(QString, edited);
        QFETCH(QString, stored);
        QFETCH(QString, toast);
        QFETCH(bool, captured);
        HistoryRig rig(m_backend);
        rig.written(QStringLiteral("Call Ko Aung about the Shwedagon trip"), 4);
        QVERIFY(rig.settled(1));
        QSignalSpy toasts(&rig.model, &DictationHistoryModel::toast);
        QSignalSpy offers(&rig.model, &DictationHistoryModel::captureOffered);
        // WHEN the entry is edited
        rig.model.edit(rig.firstId(), edited);
        // THEN the stored text, and a toast or the vocabulary's undo offer
        if (toast.isEmpty() && !captured) {
            // A signal that should not come can't be waited for, so a fixed pause gives a wrong
            // one time to arrive.
            QTest::qWait(300);
            QVERIFY(toasts.isEmpty() && offers.isEmpty());
        } else if (captured) {
            QTRY_COMPARE(offers.size(), 1);
            // The offer carries a title, a detail line and, as its third argument, the value that
            // undoCapture needs.
            QCOMPARE(offers.at(0).at(0).toString(), QStringLiteral("“Aungthu” added to Vocabulary"));
            QCOMPARE(offers.at(0).at(1).toString(), QStringLiteral("Dictations and recordings spell it this way now"));
            VocabularyRepository &vocabulary = rig.scope.read(vocabularyRepositoryProvider);
            // The term is stored by the time the offer appears; the offer takes it back and does
            // not ask for permission.
            QCOMPARE(awaitTask(vocabulary.list()).terms.size(), 1);
            // AND Undo takes the capture back
            rig.model.undoCapture(offers.at(0).at(2).toString());
            // Undo finishes later, so the list is read again on each try until the term is gone.
            QTRY_VERIFY(awaitTask(vocabulary.list()).terms.isEmpty());
        } else {
            QTRY_COMPARE(toasts.size(), 1);
            QCOMPARE(toasts.at(0).at(0).toString(), toast);
        }
        // Checked for every row, including those without a signal. The history is read again on
        // each try, since the save may still be running.
        QTRY_COMPARE(rig.history().value(0).text, stored);
    }

    void retries_data()
    {
        QTest::addColumn<bool>("clipKept");
        QTest::addColumn<bool>("keepHistory");
        // The stand-in's transcript, or a failure of every try when empty.
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("failedStays");
        QTest::addColumn<bool>("writtenAdded");
        // The spaces around the transcript are there on purpose: the clipboard must receive it
        // trimmed.
        const QJsonObject said{{"transcript", " the weather is fine "}, {"spokenLanguage", "English"}};
        QTest::newRow("written and copied") << true << true << said << "Written down and copied — press Ctrl+V to paste." << false
                                            << true;
        // With the history off, the text is still copied and the failed entry still goes, but no
        // written entry takes its place.
        QTest::newRow("history off") << true << false << said << "Written down and copied — press Ctrl+V to paste." << false
                                     << false;
        // A transcript of two spaces counts as empty although the request succeeded, so the failed
        // entry stays and can be tried again.
        QTest::newRow("an empty transcript") << true << true << QJsonObject{{"transcript", "  "}} << "Nothing could be written from it."
                                             << true << false;
        // The empty object is the sign for the test to inject status 500 in place of a transcript.
        QTest::newRow("transcription fails") << true << true << QJsonObject{} << "Couldn't write it down. Try again later." << true
                                             << false;
        // The backend would answer with a transcript, so the toast can only come from the missing
        // clip.
        QTest::newRow("no clip") << false << true << said << "The recording is no longer on this computer." << true << false;
    }
    void retries()
    {
        QFETCH(bool, clipKept);
        QFETCH(bool, keepHistory);
        QFETCH(QJsonObject, reply);
        QFETCH(QString, toast);
        QFETCH(bool, failedStays);
        QFETCH(bool, writtenAdded);
        // GIVEN a failed take
        HistoryRig rig(m_backend);
        awaitTask(rig.repository().addFailed(QStringLiteral("Mail"), QByteArray("fLaC-bytes"), QStringLiteral("audio/flac"), 2));
        QVERIFY(rig.settled(1));
        if (!clipKept) {
            // The folder name has to match the clipFolder given to the repository in the scope.
            // Hidden files are listed too, so no clip is left behind. The entry itself stays,
            // which is the case wanted here.
            QDir clips(rig.dir.filePath("clips"));
            for (const QString &name : clips.entryList(QDir::Files | QDir::Hidden))
                QVERIFY(clips.remove(name));
        }
        // Set only after the failed take is stored, so the entry to retry exists whatever the
        // setting.
        rig.model.setKeepHistory(keepHistory);
        if (reply.isEmpty())
            QVERIFY(m_backend.injectFault(QJsonObject{{"function", "transcribe"}, {"method", "POST"}, {"status", 500}, {"count", -1}}));
        else
            QVERIFY(m_backend.injectFault(QJsonObject{{"function", "transcribe"}, {"method", "POST"}, {"status", 200}, {"body", reply}}));
        QSignalSpy toasts(&rig.model, &DictationHistoryModel::toast);
        QSignalSpy ended(&rig.model, &DictationHistoryModel::retryEnded);
        // WHEN it is tried again
        rig.model.retry(rig.firstId());
        // The end of the retry is the one thing waited for; the toast, history and clipboard are
        // checked straight after it and so must be done by then. The function client has no waits
        // between its tries, so the failing row ends quickly as well.
        QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
        // THEN
        QCOMPARE(toasts.value(0).value(0).toString(), toast);
        // The second argument tells whether the retry succeeded, which is when the failed entry is
        // gone.
        QCOMPARE(ended.at(0).at(1).toBool(), !failedStays);
        const QList<DictationEntry> history = rig.history();
        bool failed = false;
        bool written = false;
        // Looks at the kinds and not the number of entries: a success that swaps the failed entry
        // for a written one leaves one entry, just as a failure does.
        for (const DictationEntry &entry : history) {
            failed = failed || entry.kind == DictationKind::failed;
            written = written || entry.kind == DictationKind::written;
        }
        QCOMPARE(failed, failedStays);
        QCOMPARE(written, writtenAdded);
        // Comparing the whole list also shows that the text was copied once only, and that a
        // failed retry leaves the clipboard alone.
        QCOMPARE(rig.clipboard.copied, failedStays ? QStringList{} : QStringList{QStringLiteral("the weather is fine")});
    }

    void clearAllEmptiesBoth()
    {
        HistoryRig rig(m_backend);
        rig.written(QStringLiteral("one"), 1);
        // A second kind of entry, so that clearing is seen to take more than the written ones.
        awaitTask(rig.repository().addNotHeard(QStringLiteral("silentMic")));
        QVERIFY(rig.settled(2));
        rig.model.clearAll();
        QVERIFY(rig.settled(0));
        QCOMPARE(rig.model.phase(), QStringLiteral("empty"));
        // The model being empty is not enough; the repository must have lost the entries as well.
        QVERIFY(rig.history().isEmpty());
        QVERIFY(!rig.model.canClearAll());
    }

private:
    test::BackendFixture m_backend;
};

// No window is needed, but the awaited tasks and timed waits need the core application's event
// loop.
QTEST_GUILESS_MAIN(TestDictationHistoryModel)
#include "tst_dictation_history_model.moc"
