/*
 * Checks the title rules with no backend: which titles count as placeholders, what a rename field
 * saves, and when NoteTitleRegenerator asks for a title, saves it and reports a message. The
 * regenerator calls a FakeTitleCalls, which writes what it is asked into a FakeTitleWorld and
 * answers from it, so a test sets up the world, starts a run and then reads the world back. With
 * held set, a reply waits at the gate until release(), which leaves time to change the world in
 * between.
 */
#include "await_task.h"
#include "core/l10n/app_localizations.h"
#include "coro/next_emission.h"
#include "features/notes/body/note_title_rules.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// A bare signal source: waiting with nextEmission takes a QObject, and the world itself is a plain
// struct.
class Gate : public QObject
{
    Q_OBJECT
signals:
    void opened();
};

// The title service and the notes list as the test controls them: each call is recorded, replies wait until
// the test opens the gate, and the list's copy of the note can change while they wait.
struct FakeTitleWorld
{
    QStringList asked;
    QList<QPair<QString, QString>> renames;
    QString reply = QStringLiteral("Budget meeting");
    bool fail = false;
    bool online = true;
    bool held = false;
    Gate gate;
    std::optional<Note> listed;

    // Loops instead of waiting once, so a caller goes on only if held is false when it wakes. With
    // held false from the start it ends without waiting.
    QCoro::Task<> waitForGate()
    {
        while (held) {
            auto opened = nextEmission(&gate, &Gate::opened);
            co_await opened;
        }
    }
    void release()
    {
        // Cleared before the signal: a waiter that resumes inside the emit would otherwise find
        // held still true and wait for another emission.
        held = false;
        emit gate.opened();
    }

    // The calls the regenerator makes, answered from this world.
    std::shared_ptr<NoteTitleCalls> services();
};

class FakeTitleCalls final : public NoteTitleCalls
{
public:
    explicit FakeTitleCalls(FakeTitleWorld &world)
        : m_world(world)
    {
    }

    QCoro::Task<QString> generate(QString text) override
    {
        // Recorded before the gate, so a test can count a request while its reply is still held
        // back.
        m_world.asked.append(text);
        co_await m_world.waitForGate();
        // Read after the wait, like the reply, so the outcome can still be chosen while a call is
        // held. The exception is kept in the task and thrown again where the caller awaits it.
        if (m_world.fail)
            throw std::runtime_error("title function failed");
        co_return m_world.reply;
    }
    QCoro::Task<> rename(QString noteId, QString title) override
    {
        // Only the request is recorded. The listed copy keeps its old title, so a test that needs
        // the list to change sets it itself.
        m_world.renames.append({noteId, title});
        co_return;
    }
    std::optional<Note> newest(QString) override { return m_world.listed; }
    bool online() override { return m_world.online; }
    const AppLocalizations &l10n() override { return lookupAppLocalizations("en"); }

private:
    // A reference, because a waiting call has to see what the test changes in the meantime. The
    // test's world therefore has to outlive the regenerator that holds this object.
    FakeTitleWorld &m_world;
};

// Defined down here because it needs FakeTitleCalls complete, and that class in turn uses the
// world's members.
std::shared_ptr<NoteTitleCalls> FakeTitleWorld::services()
{
    return std::make_shared<FakeTitleCalls>(*this);
}

// The id is fixed to n1, the one the tests look for in autoTried() and in the recorded renames.
Note noteWith(const QString &title, const QString &original = {}, const QString &refined = {})
{
    return Note(NoteFields{.id = "n1", .title = title, .originalText = original, .refinedText = refined});
}

} // namespace

// The slots with a _data partner run once for each row the partner adds. QFETCH finds a column by
// its name at run time, so a name that doesn't match shows up only when the test runs.
class TestNoteTitleRules : public QObject
{
    Q_OBJECT

private slots:
    // The rows hold a placeholder to the exact start "Voice memo —", with the capital V and the
    // long dash, or to a title of nothing but blanks. One leading space or a plain hyphen makes it
    // an ordinary title.
    void placeholder_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("placeholder");
        QTest::newRow("voice memo and date") << QString::fromUtf8("Voice memo — 3 May") << true;
        QTest::newRow("dash only") << QString::fromUtf8("Voice memo —") << true;
        QTest::newRow("no dash") << "Voice memo 3 May" << false;
        QTest::newRow("hyphen, not a dash") << "Voice memo - 3 May" << false;
        QTest::newRow("leading space") << QString::fromUtf8(" Voice memo — 3 May") << false;
        QTest::newRow("lower case") << QString::fromUtf8("voice memo — 3 May") << false;
        QTest::newRow("blank") << "   " << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("a real title") << "Budget meeting" << false;
    }
    void placeholder()
    {
        QFETCH(QString, title);
        QFETCH(bool, placeholder);
        QCOMPARE(isPlaceholderTitle(title), placeholder);
    }

    // An invalid QVariant means there is nothing to save. The old title is "Old title", so "Old
    // title " trims to the same text and saves nothing. Line breaks are removed with no space in
    // their place, which turns "Plans\nfor\r\nMay" into "PlansforMay".
    void renamedTitle_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("saved");
        QTest::newRow("new title, trimmed") << "  Plans " << QVariant("Plans");
        QTest::newRow("pasted line breaks") << "Plans\nfor\r\nMay" << QVariant("PlansforMay");
        QTest::newRow("blanks") << " \n " << QVariant();
        QTest::newRow("unchanged") << "Old title " << QVariant();
    }
    void renamedTitle()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, saved);
        // Qualified because inside the class the bare name means this test slot, which hides the
        // free function.
        const std::optional<QString> title = corvella::renamedTitle(field, "Old title");
        QCOMPARE(title.has_value(), saved.isValid());
        if (title)
            QCOMPARE(*title, saved.toString());
    }

    void oneAutomaticRegenerationPerPage()
    {
        FakeTitleWorld world;
        NoteTitleRegenerator regenerator(world.services());
        const QString placeholder = QString::fromUtf8("Voice memo — 3 May");
        // No text yet: nothing asked, and the note is looked at again later.
        regenerator.maybeAutoRegenerate(noteWith(placeholder));
        QVERIFY(world.asked.isEmpty());
        // Giving up for lack of text must not use up the note's single try, or the placeholder
        // would stay once the transcript arrives.
        QVERIFY(!regenerator.autoTried("n1"));
        const Note withText = noteWith(placeholder, "We talked about the budget.");
        world.listed = withText;
        regenerator.maybeAutoRegenerate(withText);
        regenerator.maybeAutoRegenerate(withText);
        QTRY_COMPARE(world.renames.size(), 1);
        QCOMPARE(world.asked, QStringList{"We talked about the budget."});
        QCOMPARE(world.renames.first(), qMakePair(QString("n1"), QString("Budget meeting")));
        // Both copies of the note still have the placeholder and the text, so only the
        // regenerator's memory of the id keeps this call from asking again.
        regenerator.maybeAutoRegenerate(withText);
        QTest::qWait(0);
        QCOMPARE(world.asked.size(), 1);
    }

    void delayedReplyLeavesRenameMadeMeanwhile()
    {
        FakeTitleWorld world;
        world.held = true;
        NoteTitleRegenerator regenerator(world.services());
        const Note withText = noteWith(QString::fromUtf8("Voice memo — 3 May"), "Text");
        world.listed = withText;
        regenerator.maybeAutoRegenerate(withText);
        // Read with no turn of the event loop in between, so the request has to be made within the
        // call itself.
        QCOMPARE(world.asked.size(), 1);
        // The title was a placeholder when the request went out and is the user's own when the
        // reply lands. The run has to look at the newest copy after the wait, not at the note it
        // was given.
        world.listed = noteWith("My own title", "Text");
        world.release();
        QTest::qWait(0);
        QVERIFY(world.renames.isEmpty());
    }

    // Refined text is preferred and the original is used when it is empty. An empty asked, saved
    // or message column means no request, no rename or no message text. The reply is trimmed, so "
    // Title " is saved as "Title" and "  " counts as no title at all.
    void manualRun_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("refined");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("fail");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("message");
        QTest::newRow("from refined text") << "Heard" << "Refined" << "Title" << false << true << "Refined" << "Title"
                                           << "Title regenerated";
        QTest::newRow("from original text") << "Heard" << "" << " Title " << false << true << "Heard" << "Title"
                                            << "Title regenerated";
        QTest::newRow("nothing to use") << "  " << "" << "Title" << false << true << "" << ""
                                        << "Nothing to make a title from yet.";
        QTest::newRow("empty reply") << "Heard" << "" << "  " << false << true << "Heard" << ""
                                     << "Couldn't generate a title.";
        QTest::newRow("function fails") << "Heard" << "" << "Title" << true << true << "Heard" << ""
                                        << "Could not regenerate title. Please try again.";
        QTest::newRow("offline") << "Heard" << "" << "Title" << false << false << "" << "" << "";
    }
    void manualRun()
    {
        QFETCH(QString, original);
        QFETCH(QString, refined);
        QFETCH(QString, reply);
        QFETCH(bool, fail);
        QFETCH(bool, online);
        QFETCH(QString, asked);
        QFETCH(QString, saved);
        QFETCH(QString, message);
        // The world's listed copy stays unset, and the rows with a saved title still expect a
        // rename, so a manual run can't depend on finding the note in the list.
        FakeTitleWorld world;
        world.reply = reply;
        world.fail = fail;
        world.online = online;
        NoteTitleRegenerator regenerator(world.services());
        QSignalSpy messages(&regenerator, &NoteTitleRegenerator::message);
        // A manual run replaces any title, placeholder or not.
        awaitTask(regenerator.regenerate(noteWith("Kept title", original, refined), false));
        // Joining with nothing in between makes a second request visible, as its text would be
        // added to the first.
        QCOMPARE(world.asked.join(""), asked);
        QCOMPARE(world.renames.isEmpty() ? QString() : world.renames.first().second, saved);
        QCOMPARE(messages.isEmpty() ? QString() : messages.first().first().toString(), message);
        // Holds for the failing row too: a flag left up after an exception would make later manual
        // runs be ignored.
        QVERIFY(!regenerator.regenerating());
    }

    void manualRunIgnoredWhileOneRuns()
    {
        FakeTitleWorld world;
        world.held = true;
        NoteTitleRegenerator regenerator(world.services());
        const Note note = noteWith("Old", "Heard");
        // Not awaited, since this run can't end before the gate is opened further down.
        // QCoro::connect takes the task with an empty callback.
        QCoro::connect(regenerator.regenerate(note, false), &regenerator, [] { });
        QVERIFY(regenerator.regenerating());
        // Has to return while the gate is still shut. A second run that was not turned away would
        // wait there with nobody to open it.
        awaitTask(regenerator.regenerate(note, false));
        QCOMPARE(world.asked.size(), 1);
        world.release();
        QTRY_VERIFY(!regenerator.regenerating());
        QCOMPARE(world.renames.size(), 1);
    }
};

// No window or QML is involved, so a core application is enough.
QTEST_GUILESS_MAIN(TestNoteTitleRules)
#include "tst_note_title_rules.moc"
