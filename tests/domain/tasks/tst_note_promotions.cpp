/*
 * Checks how the to-do made from a note's action item is found again. The item's id is tried
 * first; its normalized text is the fallback, and which to-dos the text may reach depends on the
 * item ids the note currently has. Every row runs against the same four to-dos, so the rows differ
 * just in the item asked for and in whether the current ids are known.
 */
#include "domain/tasks/models/task.h"
#include "domain/tasks/state/note_promotions.h"

#include <QTest>

using namespace corvella;

namespace {

Task todo(const QString &id, const QString &text, const std::optional<QString> &itemId)
{
    Task task;
    task.id = id;
    task.text = text;
    task.sourceItemId = itemId;
    task.source = QStringLiteral("note");
    return task;
}

} // namespace

// Which to-do belongs to an action item.
class TestNotePromotions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookup_data()
    {
        QTest::addColumn<QString>("itemId");
        QTest::addColumn<QString>("itemText");
        QTest::addColumn<bool>("knownItems");
        QTest::addColumn<QString>("expected");

        // The note's to-dos: t1 from item a1, t2 from a vanished item a9, t3 made without an item id, t4 from
        // the current item a2.
        QTest::newRow("by id, whatever the text") << "a1" << "Something else" << true << "t1";
        QTest::newRow("by id without the current items") << "a1" << "Something else" << false << "t1";
        QTest::newRow("by text of a to-do without an item id") << "" << "  send   THE deck " << true << "t3";
        // Item a5 is current but no to-do came from it, so the text decides, and t3 is free to
        // match as it names no item.
        QTest::newRow("by text when the item has an id but no to-do") << "a5" << "Send the deck" << true << "t3";
        // The same item finds nothing once the current ids are unknown: an item that has an id is
        // then matched by that id alone.
        QTest::newRow("unknown id, current items unknown: not by text") << "a5" << "Send the deck" << false << "";
        QTest::newRow("no id, current items unknown: by text") << "" << "send the deck" << false << "t3";
        // t2 names a9, which is not among the current ids, so its text may match a different item.
        QTest::newRow("by text of a to-do whose item is gone") << "a7" << "book the room" << true << "t2";
        // The texts are equal, but t4 belongs to a2, which is still in the note, so a6 must not
        // claim it.
        QTest::newRow("never by text of another current item's to-do") << "a6" << "Review budget" << true << "";
        QTest::newRow("nothing reads the same") << "a8" << "Plan the offsite" << true << "";
    }
    void lookup()
    {
        QFETCH(QString, itemId);
        QFETCH(QString, itemText);
        QFETCH(bool, knownItems);
        QFETCH(QString, expected);
        const NotePromotions promotions({todo("t1", "Call Jon", QStringLiteral("a1")),
                                         todo("t2", "Book the room", QStringLiteral("a9")),
                                         todo("t3", "Send the deck", std::nullopt),
                                         todo("t4", "Review budget", QStringLiteral("a2"))});
        // Leaves out a9, which is what makes t2's item a vanished one. No set at all means the
        // current items are unknown, which differs from a note without items.
        const std::optional<QSet<QString>> current =
            knownItems ? std::optional<QSet<QString>>({"a1", "a2", "a5", "a6", "a7", "a8"}) : std::nullopt;
        const std::optional<Task> found =
            promotions.lookup(itemId.isEmpty() ? std::nullopt : std::optional<QString>(itemId), itemText, current);
        QCOMPARE(found ? found->id : QString(), expected);
    }

    void normalizes()
    {
        // Trims the ends, turns each run of spaces, tabs and line breaks into one space, and
        // lowers the case, so both sides of a text match compare alike.
        QCOMPARE(NotePromotions::normalize(QStringLiteral("  Send\t the \n DECK ")), QStringLiteral("send the deck"));
    }

};

QTEST_GUILESS_MAIN(TestNotePromotions)
#include "tst_note_promotions.moc"
