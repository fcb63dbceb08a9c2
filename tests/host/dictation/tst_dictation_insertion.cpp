/*
 * Runs received text through the dictation controller's paste and copy paths, with a fake
 * accessible tree and a fake paste key but the application's own clipboard. Each test builds a
 * fresh fixture, and most shape it with describe() before calling paste(), then spin the event
 * loop until the phase or the paste count shows how far the insertion got. Tests about the
 * clipboard's fate wait past the restore delay before reading it. The clipboard is shared by the
 * whole process, so tests that compare the user's contents put them there first.
 */
#include "dictation_fixture.h"
#include "users_clipboard.h"
#include "host/dictation/dictation_insertion.h"
#include "host/dictation/text_target.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

using Node = FakeAccessibleTree::Node;
using PhaseKind = DictationPhase::Kind;

const QString dictated = QStringLiteral("Meet at noon.");
const QString boxPath = QStringLiteral("/app/box");

// What the focused application is like.
enum class Situation { cannotPaste, passwordField, button, takesAtPoll3, ignoresPaste, focusUnreadable, unreadableBox };

// Builds one text box, bends it or the fixture to the situation, then puts it in the tree and
// focuses it. Call it before paste(), because the first read of the box comes before the paste
// key. The fixture must outlive the hook installed here, which holds it by reference.
void describe(DictationFixture &world, Situation situation)
{
    Node box = Node::ofRole(TextTarget::entry);
    box.text = QStringLiteral("Hello ");
    box.extents = QRect(100, 300, 400, 22);
    switch (situation) {
    case Situation::cannotPaste:
        world.paste.allowed = false;
        break;
    case Situation::passwordField:
        box.role = TextTarget::passwordText;
        break;
    case Situation::button:
        box.role = TextTarget::pushButton;
        break;
    case Situation::takesAtPoll3: {
        // The counter is shared so that it outlives this function and stays one count however
        // often the hook is copied. Read 1 precedes the paste and reads 2, 3 and 4 are polls 1, 2
        // and 3, hence the test for 4. The new text is the old "Hello " followed by the dictated
        // sentence.
        auto polls = std::make_shared<int>(0);
        world.tree.onText = [&world, polls](const QString &) {
            // The first read is the one before the paste; the box shows the text from the third poll on.
            if (++*polls == 4)
                world.tree.nodes[boxPath].text = QStringLiteral("Hello Meet at noon.");
        };
        break;
    }
    case Situation::ignoresPaste:
        break;
    case Situation::focusUnreadable:
        world.tree.focused = AccessibleTree::Focus{};
        break;
    case Situation::unreadableBox:
        // No value at all, which differs from an empty box: there is nothing to compare a later
        // read with.
        box.text.reset();
        break;
    }
    // The tree gets a copy, so the changes to box must come before this, and the hook above has to
    // write through the tree's own nodes.
    world.tree.nodes.insert(boxPath, box);
    // Focusing the box here would overwrite the unreadable focus set above.
    if (situation != Situation::focusUnreadable)
        world.tree.focusOn(boxPath);
}

} // namespace

// Lets the enum travel through the test table's columns. It has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Situation)

// What becomes of a received text: pasted and confirmed, pasted unconfirmed, or left on the clipboard with a
// card that says why; and the user's clipboard afterwards.
class TestDictationInsertion : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data()
    {
        QTest::addColumn<Situation>("situation");
        // The phase travels as an int, so the enum needs no metatype of its own.
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("settings");
        // Tells a refusal made before the key is sent (0) from one made after watching the box
        // (1); both end in a copy card.
        QTest::addColumn<int>("posted");
        QTest::addColumn<bool>("usersClipboardBack");
        QTest::newRow("no right to paste") << Situation::cannotPaste << int(PhaseKind::copyCard)
                                           << "Copied · allow Corvella to type into other apps to paste" << true << 0
                                           << false;
        QTest::newRow("a password field") << Situation::passwordField << int(PhaseKind::copyCard)
                                          << "Copied · password boxes are not typed into — press Ctrl+V" << false << 0
                                          << false;
        QTest::newRow("a button has the focus") << Situation::button << int(PhaseKind::copyCard)
                                                << "No text box was selected · click where it goes, then Ctrl+V"
                                                << false << 0 << false;
        QTest::newRow("the box changes at the third poll") << Situation::takesAtPoll3 << int(PhaseKind::inserted)
                                                           << "" << false << 1 << true;
        QTest::newRow("the box never changes") << Situation::ignoresPaste << int(PhaseKind::copyCard)
                                               << "The app did not take it · click in the box, then Ctrl+V" << false
                                               << 1 << false;
        // In this row and the next nothing can be compared after the paste, so the controller
        // reports the text as inserted instead of showing a card.
        QTest::newRow("the focus cannot be read") << Situation::focusUnreadable << int(PhaseKind::inserted) << ""
                                                  << false << 1 << true;
        QTest::newRow("the box's contents cannot be read") << Situation::unreadableBox << int(PhaseKind::inserted)
                                                           << "" << false << 1 << true;
    }

    void outcomes()
    {
        QFETCH(Situation, situation);
        QFETCH(int, phase);
        QFETCH(QString, why);
        QFETCH(bool, settings);
        QFETCH(int, posted);
        QFETCH(bool, usersClipboardBack);
        DictationFixture world({}, QGuiApplication::clipboard());
        describe(world, situation);
        putUsersClipboard();
        // WHEN the app's text arrives
        world.dictation.paste(dictated);
        // Waits for any phase but idle, so a wrong outcome fails in the comparisons below, with
        // both values printed, and not as a bare timeout.
        QVERIFY(QTest::qWaitFor([&] { return !world.dictation.phase().is(PhaseKind::idle); }, 3000));
        // THEN the outcome is the situation's, the paste key sent only where it can land
        QCOMPARE(int(world.dictation.phase().kind), phase);
        QCOMPARE(world.dictation.phase().why, why);
        QCOMPARE(world.dictation.phase().flag, settings);
        QCOMPARE(world.paste.posted, posted);
        QCOMPARE(world.paste.accessRequests, situation == Situation::cannotPaste ? 1 : 0);
        if (world.dictation.phase().is(PhaseKind::copyCard))
            QCOMPARE(world.dictation.phase().message, dictated);
        // AND the clipboard ends with the user's contents back, or with the text for the user's own paste
        QTest::qWait(DictationInsertion::kRestoreAfterUnconfirmedMs + 150);
        // The wait has outlasted the restore delay, so a clipboard that is still not the user's
        // was left that way for good.
        QCOMPARE(clipboardIsTheUsers(), usersClipboardBack);
        if (!usersClipboardBack)
            QCOMPARE(QGuiApplication::clipboard()->text(), dictated);
    }

    void theRefusalComesAfterTwelvePolls()
    {
        DictationFixture world({}, QGuiApplication::clipboard());
        describe(world, Situation::ignoresPaste);
        int reads = 0;
        // Set after describe(), which installs no hook of its own for this situation.
        world.tree.onText = [&reads](const QString &) { ++reads; };
        world.dictation.paste(dictated);
        QVERIFY(QTest::qWaitFor([&] { return world.dictation.phase().is(PhaseKind::copyCard); }, 3000));
        // One read before the paste, then one a poll.
        QCOMPARE(reads, 1 + DictationInsertion::kPolls);
    }

    void theDictatedTextIsMarkedWhileItSitsOnTheClipboard()
    {
        DictationFixture world({}, QGuiApplication::clipboard());
        describe(world, Situation::ignoresPaste);
        bool marked = false;
        // Checked at the moment the paste key is sent, since that is when another program would
        // read the clipboard. The marker formats count by being present; the transient one carries
        // no data.
        world.paste.onPost = [&marked] {
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            marked = data->text() == dictated && data->hasFormat(DictationClipboard::transientType)
                && data->hasFormat(DictationClipboard::autoGeneratedType)
                && data->data(DictationClipboard::transientType).isEmpty();
        };
        world.dictation.paste(dictated);
        QVERIFY(QTest::qWaitFor([&] { return world.paste.posted == 1; }, 3000));
        QVERIFY(marked);
    }

    void somethingCopiedMeanwhileIsKept()
    {
        DictationFixture world({}, QGuiApplication::clipboard());
        // An unconfirmed paste reaches the inserted phase while the restore is still pending,
        // which leaves a gap for the user's copy.
        describe(world, Situation::focusUnreadable);
        putUsersClipboard();
        world.dictation.paste(dictated);
        QVERIFY(QTest::qWaitFor([&] { return world.dictation.phase().is(PhaseKind::inserted); }, 3000));
        // WHEN the user copies something else before the clipboard comes back
        QGuiApplication::clipboard()->setText(QStringLiteral("copied meanwhile"));
        QTest::qWait(DictationInsertion::kRestoreAfterUnconfirmedMs + 150);
        // THEN that stays, and the saved contents are given up
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("copied meanwhile"));
    }

    void aNewTakeEndsTheWatchButTheClipboardComesBack()
    {
        DictationFixture world({}, QGuiApplication::clipboard());
        describe(world, Situation::ignoresPaste);
        putUsersClipboard();
        world.dictation.paste(dictated);
        // Once the key is posted the watch is under way, and this box never changes, so the watch
        // cannot end early by success.
        QVERIFY(QTest::qWaitFor([&] { return world.paste.posted == 1; }, 3000));
        // WHEN a take begins during the watch
        world.dictation.advanceTake();
        // Longer than all the polls together, so a refusal card from the old take would have
        // appeared by now.
        QTest::qWait(DictationInsertion::kPolls * DictationInsertion::kPollMs + 400);
        // THEN it ends without an outcome and the user's clipboard is back
        QVERIFY(world.dictation.phase().is(PhaseKind::idle));
        QVERIFY(clipboardIsTheUsers());
    }

    void anEmptyClipboardIsEmptyAgain()
    {
        DictationFixture world({}, QGuiApplication::clipboard());
        describe(world, Situation::focusUnreadable);
        // With nothing saved, restoring means clearing; otherwise the dictated text would stay
        // behind.
        QGuiApplication::clipboard()->clear();
        world.dictation.paste(dictated);
        QVERIFY(QTest::qWaitFor([&] { return world.dictation.phase().is(PhaseKind::inserted); }, 3000));
        QTest::qWait(DictationInsertion::kRestoreAfterUnconfirmedMs + 150);
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    }

    void theCardsSettingsButtonOpensTheSettingsAndClosesTheCard()
    {
        DictationFixture world({}, QGuiApplication::clipboard());
        describe(world, Situation::cannotPaste);
        world.dictation.paste(dictated);
        QVERIFY(QTest::qWaitFor([&] { return world.dictation.phase().is(PhaseKind::copyCard); }, 3000));
        world.dictation.openAccessibilitySettings();
        // Comparing the whole list also proves that the page was opened only once.
        QCOMPARE(world.pages.opened, QList<SettingsPage>{SettingsPage::accessibility});
        // Gone on the next pass of the event loop.
        QVERIFY(QTest::qWaitFor([&] { return world.dictation.phase().is(PhaseKind::idle); }, 1000));
    }

    void theAppsLabelsWordTheCard()
    {
        DictationFixture world({}, QGuiApplication::clipboard());
        // Replaces the English wording that the same situation gives in outcomes().
        world.shell.labels.insert(DictationInsertion::noTextBox, QStringLiteral("Aucune zone de texte"));
        describe(world, Situation::button);
        world.dictation.paste(dictated);
        QVERIFY(QTest::qWaitFor([&] { return world.dictation.phase().is(PhaseKind::copyCard); }, 3000));
        QCOMPARE(world.dictation.phase().why, QStringLiteral("Aucune zone de texte"));
    }

    void copyingLeavesTheTextForGood()
    {
        DictationFixture world({}, QGuiApplication::clipboard());
        putUsersClipboard();
        world.dictation.copy(dictated);
        // Checked without spinning the event loop: copy() sets the phase before it returns.
        QVERIFY(world.dictation.phase().is(PhaseKind::copied));
        // Sits out the delay after which a paste would have given the user's contents back.
        QTest::qWait(DictationInsertion::kRestoreAfterUnconfirmedMs + 150);
        QCOMPARE(QGuiApplication::clipboard()->text(), dictated);
        QCOMPARE(world.paste.posted, 0);
    }
};

// The clipboard needs a QGuiApplication, so the guiless main would not do here.
QTEST_MAIN(TestDictationInsertion)
#include "tst_dictation_insertion.moc"
