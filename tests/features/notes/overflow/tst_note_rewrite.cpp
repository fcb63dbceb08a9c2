/*
 * Tests rewriteNote, runTypewriter and setNoteTier against fakes that finish without waiting and
 * write down what they were asked to do. awaitTask runs each coroutine to its end, and only then
 * does the test read the record. FakeBackend puts its calls in one list, so a test can compare the
 * order of refining, writing, revealing and reloading as well as the data passed. Failures are set
 * up before the run, through a flag or a blank reply. The fakes are owned by the test and must
 * outlive the coroutine that uses them.
 */
#include "await_task.h"
#include "features/notes/overflow/note_rewrite.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// The style "old-style" occurs in no choice or reply, so a version row built from the new style
// instead of the replaced one fails its comparison. The tier test relies on the mode being
// "simple".
Note note(const QString &original, const QString &refined, const QString &language = QStringLiteral("en"))
{
    NoteFields fields;
    fields.id = QStringLiteral("n1");
    fields.userId = QStringLiteral("u1");
    fields.originalText = original;
    fields.refinedText = refined;
    fields.language = language;
    fields.styleId = QStringLiteral("old-style");
    fields.styleName = QStringLiteral("Old style");
    fields.transcriptionMode = QStringLiteral("simple");
    return Note(std::move(fields));
}

// A backend in memory: the refine reply the test sets, and every call in order.
class FakeBackend : public NoteRewriteSteps
{
public:
    RefineResult reply;
    // Methods that can refuse append here before they throw, so a refused call still shows as
    // attempted, while versions and updates hold only the accepted rows.
    QStringList calls;
    QList<QJsonObject> versions;
    QList<QJsonObject> updates;
    QString refinedSource;
    bool versionFails = false;
    bool updateFails = false;
    QString revealed;

    // The test keeps the backend; a rewrite only borrows it.
    std::shared_ptr<NoteRewriteSteps> services()
    {
        // The deleter does nothing because the backend lives on the test's stack; a normal
        // shared_ptr would delete it when the last copy goes. The pointer must therefore not be
        // used after the test returns.
        return std::shared_ptr<NoteRewriteSteps>(this, [](NoteRewriteSteps *) {});
    }

    QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text) override
    {
        // A missing style is written as "-", so a choice without one and language "en" reads
        // "refine en -".
        calls.append(QStringLiteral("refine %1 %2").arg(language, styleId.value_or(QStringLiteral("-"))));
        refinedSource = text;
        // The const copy keeps the member intact: handing back the result cannot move the text out
        // of reply.
        const RefineResult answer = reply;
        co_return answer;
    }
    QCoro::Task<> insertVersion(QJsonObject row) override
    {
        calls.append(QStringLiteral("version"));
        if (versionFails)
            throw std::runtime_error("insert refused");
        versions.append(row);
        co_return;
    }
    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject columns) override
    {
        calls.append(QStringLiteral("update"));
        if (updateFails)
            throw std::runtime_error("update refused");
        updates.append(columns);
        // No note comes back, yet the first test expects the reveal and the refresh to follow, so
        // an empty result here must not count as a failed update.
        co_return std::nullopt;
    }
    // Only the name is kept, in the same list as the steps, which pins the event to its place
    // after the update and before the reveal.
    void track(QString name, QVariantMap) override { calls.append(name); }
    QCoro::Task<> reveal(QString, QString text) override
    {
        calls.append(QStringLiteral("reveal"));
        revealed = text;
        co_return;
    }
    QCoro::Task<> refreshOne(QString) override
    {
        calls.append(QStringLiteral("refresh"));
        co_return;
    }
    void reloadVersions(QString) override { calls.append(QStringLiteral("versions reloaded")); }
};

// A reveal that records what it shows and counts its ticks, while the test says it is alive.
class RecordedTypewriter : public TypewriterView
{
public:
    QStringList shown;
    int ticks = 0;
    std::function<bool()> pageOpen = [] { return true; };
    // Called on every tick, after counting it.
    std::function<void()> onTick;

    // Asks the test's function on each call rather than storing an answer, so a test can close the
    // page in the middle of a reveal.
    bool alive() const override { return pageOpen(); }
    void show(const QString &revealed) override { shown.append(revealed); }
    QCoro::Task<> tick() override
    {
        // The tick ends at once instead of waiting for a timer, so revealing 401 words costs no
        // real time. Counting comes before onTick so that the callback sees the current tick
        // included.
        ++ticks;
        if (onTick)
            onTick();
        co_return;
    }
};

// Counts the writes and reads of a note's presentation; refuses any other columns.
class CountedTierWriter : public NoteTierWriter
{
public:
    int writes = 0;
    int refreshes = 0;

    QCoro::Task<std::optional<Note>> updateColumns(QString, QJsonObject columns) override
    {
        ++writes;
        // The whole object is compared, so an extra column is refused just like a wrong tier.
        if (columns != QJsonObject{{"transcription_mode", "summary"}})
            throw std::logic_error("unexpected columns");
        co_return std::nullopt;
    }
    QCoro::Task<> refreshOne(QString) override
    {
        ++refreshes;
        co_return;
    }
};

// Whether the rewrite ends in a failure.
bool fails(QCoro::Task<> rewrite)
{
    // Only exceptions derived from std::exception count as the expected failure; any other type
    // leaves this helper and breaks the test. The rewrite has ended by the time it returns, so the
    // backend's record can be checked afterwards.
    try {
        awaitTask(std::move(rewrite));
    } catch (const std::exception &) {
        return true;
    }
    return false;
}

// With the defaults the reply names no style, which is the case where the chosen style has to be
// written instead.
RefineResult reply(const QString &text, std::optional<QString> styleId = std::nullopt,
                   std::optional<QString> styleName = std::nullopt)
{
    RefineResult result;
    result.text = text;
    result.styleId = std::move(styleId);
    result.styleName = std::move(styleName);
    return result;
}

} // namespace

class TestNoteRewrite : public QObject
{
    Q_OBJECT

private slots:
    // The version comes before the update because the update overwrites the text that the version
    // saves. The event, the reveal and the reloads come after it, so they happen only for a
    // rewrite that was stored.
    void aRewriteKeepsTheReplacedTextThenWritesRevealsAndRefreshes()
    {
        FakeBackend backend;
        backend.reply = reply(QStringLiteral("New text"), QStringLiteral("s2"), QStringLiteral("Formal"));
        awaitTask(rewriteNote(backend.services(), note(QStringLiteral("heard"), QStringLiteral("old text")),
                              RewriteChoice{QStringLiteral("s2"), QStringLiteral("my")}));
        QCOMPARE(backend.calls, (QStringList{"refine my s2", "version", "update", "note_rewritten", "reveal", "refresh",
                                             "versions reloaded"}));
        // The rewrite starts from the original text even though the note has a refined one;
        // working from "old text" would pile one rewrite on another.
        QCOMPARE(backend.refinedSource, QStringLiteral("heard"));
        // The version describes the replaced text, so its language and style are the note's former
        // ones: "en" and "old-style", not the "my" and "s2" of the new choice.
        QCOMPARE(backend.versions.first(), (QJsonObject{{"note_id", "n1"}, {"refined_text", "old text"}, {"language", "en"},
                                                       {"style_id", "old-style"}, {"style_name", "Old style"}}));
        // The style name "Formal" can only come from the reply, as the choice carries just an id
        // and a language.
        QCOMPARE(backend.updates.first(), (QJsonObject{{"refined_text", "New text"}, {"style_id", "s2"},
                                                      {"style_name", "Formal"}, {"language", "my"}}));
        QCOMPARE(backend.revealed, QStringLiteral("New text"));
    }

    // A version of blank text would hold nothing to go back to. The row of spaces around a newline
    // shows that whitespace alone counts as blank.
    void versionOnlyForANonBlankRefinedText_data()
    {
        QTest::addColumn<QString>("refined");
        QTest::addColumn<int>("versions");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blank") << " \n " << 0;
        QTest::newRow("text") << "kept" << 1;
    }
    void versionOnlyForANonBlankRefinedText()
    {
        QFETCH(QString, refined);
        QFETCH(int, versions);
        FakeBackend backend;
        backend.reply = reply(QStringLiteral("New"));
        awaitTask(rewriteNote(backend.services(), note(QStringLiteral("heard"), refined), RewriteChoice{{}, "en"}));
        QCOMPARE(backend.versions.size(), versions);
        // The update is expected in every row, so skipping the version must not skip the rewrite
        // itself.
        QCOMPARE(backend.updates.size(), 1);
    }

    // With an empty original the refined text is the only source left.
    void theSourceIsTheRefinedTextWhenNothingWasHeard()
    {
        FakeBackend backend;
        backend.reply = reply(QStringLiteral("New"));
        awaitTask(rewriteNote(backend.services(), note(QString(), QStringLiteral("typed")), RewriteChoice{{}, "en"}));
        QCOMPARE(backend.refinedSource, QStringLiteral("typed"));
    }

    // Empty cells stand for "none", because the test turns them into an empty optional. The order
    // of choice is the reply's style, then the chosen one, then null.
    void theStyleWrittenFallsBackToTheChosenOne_data()
    {
        QTest::addColumn<QString>("replyStyleId");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QJsonValue>("styleId");
        QTest::newRow("the reply's style wins") << "reply-style" << "chosen" << QJsonValue("reply-style");
        QTest::newRow("no style in the reply: the chosen one") << "" << "chosen" << QJsonValue("chosen");
        QTest::newRow("neither: none") << "" << "" << QJsonValue();
    }
    void theStyleWrittenFallsBackToTheChosenOne()
    {
        QFETCH(QString, replyStyleId);
        QFETCH(QString, chosen);
        QFETCH(QJsonValue, styleId);
        auto optional = [](const QString &text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
        FakeBackend backend;
        backend.reply = reply(QStringLiteral("New"), optional(replyStyleId));
        awaitTask(rewriteNote(backend.services(), note(QStringLiteral("heard"), QString()),
                              RewriteChoice{optional(chosen), QStringLiteral("en")}));
        // QJsonObject::value gives an undefined value for an absent key, and that does not equal
        // the null of QJsonValue(). The "none" row thus passes only if the column is written as an
        // explicit null, which clears an earlier style.
        QCOMPARE(backend.updates.first().value(QStringLiteral("style_id")), styleId);
        // A reply without a style name writes none.
        QCOMPARE(backend.updates.first().value(QStringLiteral("style_name")), QJsonValue());
    }

    void aBlankReplyFailsAndWritesNothing()
    {
        FakeBackend backend;
        backend.reply = reply(QStringLiteral("  \n"));
        QVERIFY(fails(rewriteNote(backend.services(), note(QStringLiteral("heard"), QStringLiteral("old")), RewriteChoice{{}, "en"})));
        // Refining is the only call made: the blank reply is refused before the version is saved,
        // so the old text stays as it was and gains no needless version.
        QCOMPARE(backend.calls, QStringList{"refine en -"});
    }

    // Saving the version is best effort: its exception must stay inside the rewrite, and the new
    // text is still written.
    void aFailedVersionDoesNotStopTheRewrite()
    {
        FakeBackend backend;
        backend.reply = reply(QStringLiteral("New"));
        backend.versionFails = true;
        awaitTask(rewriteNote(backend.services(), note(QStringLiteral("heard"), QStringLiteral("old")), RewriteChoice{{}, "en"}));
        QCOMPARE(backend.updates.size(), 1);
    }

    // Unlike a failed version, a failed update reaches the caller. The version saved before it
    // remains, and the new text is not revealed because it was never stored.
    void aRefusedUpdateFailsAfterTheVersionWasKept()
    {
        FakeBackend backend;
        backend.reply = reply(QStringLiteral("New"));
        backend.updateFails = true;
        QVERIFY(fails(rewriteNote(backend.services(), note(QStringLiteral("heard"), QStringLiteral("old")), RewriteChoice{{}, "en"})));
        QCOMPARE(backend.versions.size(), 1);
        QVERIFY(!backend.calls.contains(QStringLiteral("reveal")));
    }

    // The rows sit on both sides of each limit. Steps are the words divided by the words per tick,
    // rounded up: 151 / 2 gives 76 and 401 / 4 gives 101, the last tick taking the remainder.
    void theRevealStepGrowsWithTheText_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("steps");
        QTest::newRow("150 words, one a tick") << 150 << 150;
        QTest::newRow("151 words, two a tick") << 151 << 76;
        QTest::newRow("400 words, two a tick") << 400 << 200;
        QTest::newRow("401 words, four a tick") << 401 << 101;
    }
    void theRevealStepGrowsWithTheText()
    {
        QFETCH(int, words);
        QFETCH(int, steps);
        QStringList list;
        // Every seventh word holds a line break but no space. Were the break to split words too,
        // 150 entries would count as 172, move to two a tick and take 86 steps instead of 150.
        for (int i = 0; i < words; ++i)
            list.append(i % 7 == 0 ? QStringLiteral("line\nbreak") : QStringLiteral("w%1").arg(i));
        const QString text = list.join(QLatin1Char(' '));
        auto view = std::make_shared<RecordedTypewriter>();
        // A reference to the view's own list, so it is filled by the run below.
        const QStringList &shown = view->shown;
        QVERIFY(awaitTask(runTypewriter(text, view)));
        QCOMPARE(view->ticks, steps);
        // Every step shows a longer prefix of the text, and the text shows whole at the end.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QVERIFY(text.startsWith(shown.at(i)));
            // Equal lengths are allowed because the whole text is shown once more at the end,
            // after a last step that already reached it.
            if (i > 0)
                QVERIFY(shown.at(i).size() >= shown.at(i - 1).size());
        }
        QCOMPARE(shown.last(), text);
    }

    // "a  b" split at single spaces gives "a", an empty piece and "b", hence the prefixes "a", "a
    // " and "a  b", followed by the closing show of the whole text. An empty text shows nothing,
    // yet still counts as a finished reveal.
    void doubleSpacesAndAnEmptyTextRevealAsTheyAre()
    {
        auto view = std::make_shared<RecordedTypewriter>();
        QVERIFY(awaitTask(runTypewriter(QStringLiteral("a  b"), view)));
        QCOMPARE(view->shown, (QStringList{"a", "a ", "a  b", "a  b"}));
        view->shown.clear();
        QVERIFY(awaitTask(runTypewriter(QString(), view)));
        QVERIFY(view->shown.isEmpty());
    }

    void theRevealStopsWhenThePageCloses()
    {
        bool pageOpen = true;
        auto view = std::make_shared<RecordedTypewriter>();
        view->pageOpen = [&pageOpen] { return pageOpen; };
        // The view is captured by reference; a captured copy of the shared_ptr would make the view
        // own itself and never be freed.
        view->onTick = [&] {
            if (view->shown.size() == 3)
                pageOpen = false;
        };
        // False tells the caller that the reveal was cut short. No closing show of the whole text
        // follows, so the list stays at three entries.
        QVERIFY(!awaitTask(runTypewriter(QStringLiteral("one two three four five six"), view)));
        QCOMPARE(view->shown.size(), 3);
    }

    // The result tells whether the tier changed. The same writer serves both halves, so the counts
    // of 1 at the end also prove that the first call added nothing.
    void switchingToTheSameTierWritesNothing()
    {
        auto writer = std::make_shared<CountedTierWriter>();
        const Note simple = note(QStringLiteral("heard"), QString());
        QVERIFY(!awaitTask(setNoteTier(writer, simple, QStringLiteral("simple"))));
        QCOMPARE(writer->writes, 0);
        QCOMPARE(writer->refreshes, 0);
        QVERIFY(awaitTask(setNoteTier(writer, simple, QStringLiteral("summary"))));
        QCOMPARE(writer->writes, 1);
        QCOMPARE(writer->refreshes, 1);
    }
};

// Starts a QCoreApplication without a GUI. The moc file is included below because a class with
// Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestNoteRewrite)
#include "tst_note_rewrite.moc"
