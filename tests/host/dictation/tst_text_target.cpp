/*
 * Checks how TextTarget answers from a described accessibility tree: whether the focused object
 * takes text, where its input line is and what it holds. The tests of lookup() and anchor() fill
 * FakeAccessibleTree nodes keyed by path, set the focus, and compare the answer once awaitTask has
 * waited for it. The contents test names its object directly and sets no focus. Each _data slot
 * runs before its namesake and supplies the rows that QFETCH reads, so column names and types must
 * match in both.
 */
#include "await_task.h"
#include "host/dictation/text_target.h"
#include "host/platform/fake_accessible_tree.h"
#include "optional_text_metatype.h"
#include "optional_value_metatypes.h"

#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

using Node = FakeAccessibleTree::Node;
using Kind = TextTarget::Lookup::Kind;

const QString editableText = QStringLiteral("org.a11y.atspi.EditableText");
constexpr int kUnlistedRole = 85; // a section, as many web text areas report themselves

} // namespace

// These stand at global scope, outside the unnamed namespace, because the macro specializes a Qt
// template. Without them addColumn and QFETCH could not carry the two types.
Q_DECLARE_METATYPE(std::optional<QRect>)
Q_DECLARE_METATYPE(corvella::FakeAccessibleTree::Node)

// The focused text box of another application, read from a tree the test describes.
class TestTextTarget : public QObject
{
    Q_OBJECT

private slots:
    // The role decides first; the editable signs count when the role is unlisted or absent. Role
    // 85 is found with either the interface or an editable ancestor and refused with neither,
    // while a check box that has both stays noTextBox.
    void whatTakesText_data()
    {
        QTest::addColumn<std::optional<int>>("role");
        QTest::addColumn<bool>("editableInterface");
        QTest::addColumn<bool>("editableParent");
        // The kind travels as an int, which needs no metatype declaration; the test casts the
        // result the same way.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("secure");
        QTest::newRow("a field") << std::optional<int>(TextTarget::entry) << false << false << int(Kind::found) << false;
        QTest::newRow("a text area") << std::optional<int>(TextTarget::text) << false << false << int(Kind::found) << false;
        QTest::newRow("a password field") << std::optional<int>(TextTarget::passwordText) << false << false
                                          << int(Kind::found) << true;
        QTest::newRow("a check box with a settable value")
            << std::optional<int>(TextTarget::checkBox) << true << true << int(Kind::noTextBox) << false;
        QTest::newRow("a button") << std::optional<int>(TextTarget::pushButton) << false << false << int(Kind::noTextBox)
                                  << false;
        QTest::newRow("a slider") << std::optional<int>(TextTarget::slider) << true << false << int(Kind::noTextBox)
                                  << false;
        QTest::newRow("unlisted role with editable text") << std::optional<int>(kUnlistedRole) << true << false
                                                          << int(Kind::found) << false;
        QTest::newRow("unlisted role under an editable ancestor") << std::optional<int>(kUnlistedRole) << false << true
                                                                  << int(Kind::found) << false;
        QTest::newRow("unlisted role, nothing editable") << std::optional<int>(kUnlistedRole) << false << false
                                                         << int(Kind::noTextBox) << false;
        // An absent role is treated like an unlisted one, not as a refusal.
        QTest::newRow("no role, editable text") << std::optional<int>() << true << false << int(Kind::found) << false;
    }

    void whatTakesText()
    {
        QFETCH(std::optional<int>, role);
        QFETCH(bool, editableInterface);
        QFETCH(bool, editableParent);
        QFETCH(int, kind);
        QFETCH(bool, secure);
        FakeAccessibleTree tree;
        Node focused;
        focused.role = role;
        focused.interfaces = editableInterface ? QStringList{editableText} : QStringList{};
        focused.parent = QStringLiteral("/frame/panel");
        tree.nodes.insert(QStringLiteral("/frame/panel/box"), focused);
        Node panel;
        panel.parent = QStringLiteral("/frame");
        tree.nodes.insert(QStringLiteral("/frame/panel"), panel);
        Node frame;
        // The flag sits two levels above the box, so the lookup has to climb past the panel to
        // find it.
        frame.editable = editableParent;
        tree.nodes.insert(QStringLiteral("/frame"), frame);
        tree.focusOn(QStringLiteral("/frame/panel/box"));
        const TextTarget::Lookup found = awaitTask(TextTarget(tree).lookup());
        QCOMPARE(int(found.kind), kind);
        // Compared for refusals too: secure stays false when there is no text box.
        QCOMPARE(found.secure, secure);
        // The answer is the focused object itself, never the ancestor that made it count.
        if (found.kind == Kind::found)
            QCOMPARE(found.object.path, QStringLiteral("/frame/panel/box"));
    }

    void theFocusItself_data()
    {
        QTest::addColumn<bool>("available");
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("kind");
        QTest::newRow("nothing focused") << true << int(AccessibleTree::Focus::Kind::nothing) << int(Kind::noTextBox);
        // A focus that could not be read gives unavailable, while a clear answer that nothing has
        // focus gives noTextBox, so the two stay distinguishable.
        QTest::newRow("focus unreadable") << true << int(AccessibleTree::Focus::Kind::unreadable)
                                          << int(Kind::unavailable);
        // The focus kind is object and /box is a proper entry, so the missing bus alone must
        // produce this answer.
        QTest::newRow("no accessibility bus") << false << int(AccessibleTree::Focus::Kind::object)
                                              << int(Kind::unavailable);
    }

    void theFocusItself()
    {
        QFETCH(bool, available);
        QFETCH(int, focus);
        QFETCH(int, kind);
        FakeAccessibleTree tree;
        tree.isAvailable = available;
        tree.nodes.insert(QStringLiteral("/box"), Node::ofRole(TextTarget::entry));
        // The object is filled in whatever the kind, so a lookup that ignored the kind would find
        // the entry at /box and fail the rows.
        tree.focused = {AccessibleTree::Focus::Kind(focus), FakeAccessibleTree::object(QStringLiteral("/box"))};
        QCOMPARE(int(awaitTask(TextTarget(tree).lookup()).kind), kind);
    }

    // Heights from 3 to 199 are believed; the rows sit on both sides of each limit, at 2 and 3 and
    // at 199 and 200.
    void caretBoundsThatAreBelieved_data()
    {
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<bool>("believed");
        // A height of 18 is within the limits, so this one is refused for lying at 0,0 without
        // width. The last row shows that x = 0 alone is no reason to refuse.
        QTest::newRow("at the origin") << QRect(0, 0, 0, 18) << false;
        QTest::newRow("2 high") << QRect(40, 50, 1, 2) << false;
        QTest::newRow("3 high") << QRect(40, 50, 1, 3) << true;
        QTest::newRow("199 high") << QRect(40, 50, 1, 199) << true;
        QTest::newRow("200 high") << QRect(40, 50, 1, 200) << false;
        QTest::newRow("at the left edge of the screen") << QRect(0, 50, 1, 18) << true;
    }

    void caretBoundsThatAreBelieved()
    {
        QFETCH(QRect, bounds);
        QFETCH(bool, believed);
        QCOMPARE(TextTarget::plausibleCaret(bounds), believed);
    }

    // The rows follow the fallbacks: selection, caret bounds, the character before the caret, then
    // the box itself. When the box is known, the anchor takes left edge and width from it and top
    // and height from the text: a selection at y 302, 18 high, in a box at x 100, 400 wide, gives
    // (100, 302, 400, 18).
    void anchors_data()
    {
        QTest::addColumn<Node>("box");
        QTest::addColumn<std::optional<QRect>>("anchor");
        const QRect field(100, 300, 400, 22);
        Node selection = Node::ofRole(TextTarget::entry);
        selection.extents = field;
        selection.selection = std::make_pair(2, 7);
        selection.rangeExtents.insert({2, 7}, QRect(130, 302, 60, 18));
        QTest::newRow("a selection spans the box") << selection << std::optional<QRect>(QRect(100, 302, 400, 18));
        Node caretOwn = Node::ofRole(TextTarget::entry);
        caretOwn.extents = field;
        caretOwn.caret = 4;
        // The caret is asked for as an empty range, from 4 to 4, so the key must repeat the caret
        // offset.
        caretOwn.rangeExtents.insert({4, 4}, QRect(150, 303, 1, 17));
        QTest::newRow("the caret's own bounds") << caretOwn << std::optional<QRect>(QRect(100, 303, 400, 17));
        Node before = Node::ofRole(TextTarget::entry);
        before.caret = 4;
        // Implausible caret bounds, which push the search on to the character at offset 3, one
        // before the caret.
        before.rangeExtents.insert({4, 4}, QRect(0, 0, 0, 18));
        before.characterExtents.insert(3, QRect(140, 304, 8, 16));
        // With no box to widen to, the anchor is a one-pixel line at the character's right edge:
        // 140 + 8 = 148.
        QTest::newRow("the character before, no box") << before << std::optional<QRect>(QRect(148, 304, 1, 16));
        Node beforeInBox = before;
        beforeInBox.extents = field;
        QTest::newRow("the character before, in the box") << beforeInBox << std::optional<QRect>(QRect(100, 304, 400, 16));
        Node emptyField = Node::ofRole(TextTarget::entry);
        emptyField.extents = field;
        // At offset 0 there is no character before the caret, and no caret bounds are given, so
        // only the box is left to use.
        emptyField.caret = 0;
        QTest::newRow("an empty field 22 high") << emptyField << std::optional<QRect>(field);
        Node tall = emptyField;
        tall.role = TextTarget::text;
        // The box stands in for a line only while it is low enough: 22 high passes, 300 high gives
        // no anchor.
        tall.extents = QRect(100, 300, 400, 300);
        QTest::newRow("an empty text view 300 high") << tall << std::optional<QRect>();
        Node flat = emptyField;
        flat.extents = QRect(100, 300, 0, 22);
        QTest::newRow("a box of no width, no caret") << flat << std::optional<QRect>();
        Node tooTall = Node::ofRole(TextTarget::entry);
        tooTall.extents = field;
        tooTall.caret = 1;
        // Both heights lie just outside the believed range, so each source is dropped in turn and
        // the box is the answer.
        tooTall.rangeExtents.insert({1, 1}, QRect(120, 300, 1, 200));
        tooTall.characterExtents.insert(0, QRect(110, 300, 8, 2));
        QTest::newRow("caret heights 200 and 2 rejected") << tooTall << std::optional<QRect>(field);
    }

    void anchors()
    {
        QFETCH(Node, box);
        QFETCH(std::optional<QRect>, anchor);
        FakeAccessibleTree tree;
        tree.nodes.insert(QStringLiteral("/box"), box);
        tree.focusOn(QStringLiteral("/box"));
        QCOMPARE(awaitTask(TextTarget(tree).anchor()), anchor);
    }

    // At 80 by 20 the button would pass as a one-line box, so it must be its role that withholds
    // the anchor.
    void noTextBoxNoAnchor()
    {
        FakeAccessibleTree tree;
        Node button = Node::ofRole(TextTarget::pushButton);
        button.extents = QRect(10, 10, 80, 20);
        tree.nodes.insert(QStringLiteral("/button"), button);
        tree.focusOn(QStringLiteral("/button"));
        QCOMPARE(awaitTask(TextTarget(tree).anchor()), std::optional<QRect>());
    }

    // Text wins when both text and a count are known; a count alone comes back as # and the
    // number, so 5 characters read as #5.
    void contents_data()
    {
        QTest::addColumn<Node>("box");
        QTest::addColumn<std::optional<QString>>("contents");
        Node text = Node::ofRole(TextTarget::entry);
        text.text = QStringLiteral("abc");
        text.characterCount = 3;
        QTest::newRow("its text") << text << std::optional<QString>(QStringLiteral("abc"));
        Node hidden = Node::ofRole(TextTarget::passwordText);
        hidden.characterCount = 5;
        QTest::newRow("only a length") << hidden << std::optional<QString>(QStringLiteral("#5"));
        // Nothing readable is an empty optional, which differs from an empty string.
        QTest::newRow("nothing readable") << Node::ofRole(TextTarget::entry) << std::optional<QString>();
    }

    void contents()
    {
        QFETCH(Node, box);
        QFETCH(std::optional<QString>, contents);
        FakeAccessibleTree tree;
        tree.nodes.insert(QStringLiteral("/box"), box);
        QCOMPARE(awaitTask(TextTarget(tree).contents(FakeAccessibleTree::object(QStringLiteral("/box")))), contents);
    }
};

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestTextTarget)
#include "tst_text_target.moc"
