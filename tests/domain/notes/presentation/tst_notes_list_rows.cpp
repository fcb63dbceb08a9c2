/*
 * Checks that a list model, given a complete new list, announces just the rows that differ instead
 * of resetting. A table row holds the lists before and after as short specs, which RowBook turns
 * into model rows. Both specs must go through the same RowBook, the earlier one first, because it
 * remembers the records that make a note count as unchanged. The signals sent by the second
 * setRows are logged as text and compared in order, then the model's content is compared with the
 * new list.
 */
#include "domain/notes/presentation/notes_list_rows.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace corvella;

namespace {

// Rows written as "a b* c@d2": an id, "*" for a new record of the note (an edit), "@" and another day section.
// Rows without "*" reuse the record the id was first given, as the notes store keeps unchanged notes.
class RowBook
{
public:
    QList<NotesListRows::Row> rows(const QString &spec)
    {
        QList<NotesListRows::Row> rows;
        for (QString word : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QString section = QStringLiteral("d1");
            // The section is cut off before the star is looked for, since the star has to be the
            // last character left. "b*@d2" gives section "d2", then "b*", then an edited "b".
            if (const qsizetype at = word.indexOf(QLatin1Char('@')); at >= 0) {
                section = word.mid(at + 1);
                word.truncate(at);
            }
            const bool edited = word.endsWith(QLatin1Char('*'));
            if (edited)
                word.chop(1);
            // A new record gets a title ending in a running number, so it differs from the one it
            // replaces. "a b c" gives a1, b2 and c3; a later "a b* c" gives b the title b4 and
            // keeps the other two.
            if (edited || !m_records.contains(word)) {
                NoteFields fields;
                fields.id = word;
                fields.title = word + QString::number(++m_edits);
                m_records.insert(word, Note(std::move(fields)));
            }
            rows.append({m_records.value(word), section});
        }
        return rows;
    }

private:
    // Holds the latest record for an id and lasts between calls to rows(), which is how the second
    // list can share records with the first.
    QHash<QString, Note> m_records;
    int m_edits = 0;
};

} // namespace

class TestNotesListRows : public QObject
{
    Q_OBJECT

private slots:
    void appliesTheSmallestChange_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("changes");

        // Ranges are inclusive and count from zero. An empty spec gives no rows, because empty
        // parts are skipped in the split.
        QTest::newRow("first rows") << "" << "a b" << QStringList{"insert 0-1"};
        QTest::newRow("nothing changed") << "a b c" << "a b c" << QStringList{};
        QTest::newRow("older notes at the end") << "a b" << "a b c d" << QStringList{"insert 2-3"};
        QTest::newRow("a new note on top") << "a b" << "n a b" << QStringList{"insert 0-0"};
        QTest::newRow("one deleted in the middle") << "a b c" << "a c" << QStringList{"remove 1-1"};
        QTest::newRow("one edited") << "a b c" << "a b* c" << QStringList{"change 1-1"};
        QTest::newRow("two edited apart") << "a b c d" << "a* b c d*" << QStringList{"change 0-0", "change 3-3"};
        QTest::newRow("neighbours edited as one range") << "a b c d" << "a b* c* d" << QStringList{"change 1-2"};
        // The order of the log matters: the insert is announced before the change, so change
        // ranges refer to positions in the new list.
        QTest::newRow("edited beside an insert") << "a b" << "a* n b" << QStringList{"insert 1-1", "change 0-0"};
        // The note's record is the same here, but a different section makes it another row,
        // announced as a removal and an insert, not as a change.
        QTest::newRow("moved to another day") << "a b c" << "a b@d2 c" << QStringList{"remove 1-1", "insert 1-1"};
        QTest::newRow("all gone") << "a b" << "" << QStringList{"remove 0-1"};
    }

    void appliesTheSmallestChange()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, changes);

        // GIVEN rows shown, watched by the model tester and a log of what the model announced
        NotesListRows model;
        // Attached while the model is still empty, so it also checks the first fill. What it finds
        // is reported as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        RowBook book;
        // Runs before the log is connected, so the first fill leaves no entries in it.
        model.setRows(book.rows(before));
        QStringList log;
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&log](const QModelIndex &, int first, int last) { log << QStringLiteral("insert %1-%2").arg(first).arg(last); });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&log](const QModelIndex &, int first, int last) { log << QStringLiteral("remove %1-%2").arg(first).arg(last); });
        connect(&model, &QAbstractItemModel::dataChanged, this, [&log](const QModelIndex &from, const QModelIndex &to) {
            log << QStringLiteral("change %1-%2").arg(from.row()).arg(to.row());
        });
        // No table row expects "reset", so a model that simply reloaded everything would fail here
        // even with the right content.
        connect(&model, &QAbstractItemModel::modelReset, this, [&log] { log << QStringLiteral("reset"); });

        // WHEN the new rows are applied
        const QList<NotesListRows::Row> next = book.rows(after);
        model.setRows(next);

        // THEN only the rows that differ were announced, and the model holds the new rows
        QCOMPARE(log, changes);
        QCOMPARE(model.rowCount(), int(next.size()));
        for (int i = 0; i < model.rowCount(); ++i) {
            const QModelIndex at = model.index(i);
            QCOMPARE(model.data(at, NotesListRows::NoteIdRole).toString(), next.at(i).note.id());
            QCOMPARE(model.data(at, NotesListRows::SectionRole).toString(), next.at(i).section);
            // The title shows whether an edited note's new record arrived; its id stays the same
            // and could not tell.
            QCOMPARE(model.data(at, NotesListRows::NoteRole).value<Note>().title(), next.at(i).note.title());
        }
    }
};

QTEST_GUILESS_MAIN(TestNotesListRows)
#include "tst_notes_list_rows.moc"
