/*
 * Checks that a list model goes from one body of rows to the next with just the row signals that
 * are expected, and then reads back as the new body. A test case holds two bodies in a short text
 * form and the list of signals between them. BodyBook turns each text into rows, and one book
 * serves both bodies of a case, which is how an unchanged note keeps its record across them. The
 * signals are compared as one ordered list, so their order counts as well as their ranges.
 */
#include "features/search/screen/search_rows_model.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace corvella;

namespace {

// A body written as "count:2 note:a note:b* recent:x": a kind and its text or note id; "*" gives the note a
// new record (an edit). Notes without "*" reuse the record their id was first given.
class BodyBook
{
public:
    QList<SearchRow> rows(const QString &spec)
    {
        QList<SearchRow> rows;
        for (const QString &word : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString kind = word.section(QLatin1Char(':'), 0, 0);
            // Takes all that follows the first colon, so a text may hold colons itself, but no
            // space, since spaces part the words.
            QString value = word.section(QLatin1Char(':'), 1);
            SearchRow row;
            if (kind == QLatin1String("count")) {
                row.kind = SearchRow::Kind::countLine;
                row.text = value;
            } else if (kind == QLatin1String("recent")) {
                row.kind = SearchRow::Kind::recent;
                row.text = value;
            } else if (kind == QLatin1String("caption")) {
                row.kind = SearchRow::Kind::caption;
                row.text = value;
            } else {
                // A word of any kind but the three above becomes a note result.
                row.kind = SearchRow::Kind::noteResult;
                const bool edited = value.endsWith(QLatin1Char('*'));
                if (edited)
                    value.chop(1);
                if (edited || !m_notes.contains(value)) {
                    NoteFields fields;
                    fields.id = value;
                    // The counter runs over the whole book, so a new record differs from the
                    // earlier ones by its title: for "note:a note:b" and then "note:a* note:b" the
                    // titles are a1 and b2, then a3 and still b2.
                    fields.title = value + QString::number(++m_edits);
                    m_notes.insert(value, Note(std::move(fields)));
                }
                row.note = m_notes.value(value);
                row.noteId = value;
            }
            rows.append(row);
        }
        return rows;
    }

private:
    QHash<QString, Note> m_notes;
    int m_edits = 0;
};

} // namespace

class TestSearchRowsModel : public QObject
{
    Q_OBJECT

private slots:
    void appliesEachBodyAsTheSmallestChange_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("changes");

        QTest::newRow("same body") << "count:2 note:a note:b" << "count:2 note:a note:b" << QStringList{};
        // The count line is row 0, so b is row 2. It is removed first, then the count line changes
        // its text from 3 to 2; a and c are not announced.
        QTest::newRow("a keystroke narrows the matches")
            << "count:3 note:a note:b note:c" << "count:2 note:a note:c" << QStringList{"remove 2-2", "change 0-0"};
        QTest::newRow("a keystroke adds a match")
            << "count:1 note:a" << "count:2 note:a note:b" << QStringList{"insert 2-2", "change 0-0"};
        QTest::newRow("a match edited") << "count:2 note:a note:b" << "count:2 note:a* note:b" << QStringList{"change 1-1"};
        QTest::newRow("a recent search removed")
            << "caption:c recent:x recent:y recent:z" << "caption:c recent:x recent:z" << QStringList{"remove 2-2"};
        // The bodies share no row, so both old rows go and both new ones come, still without a
        // reset.
        QTest::newRow("idle to typing") << "caption:c recent:x" << "count:1 note:a" << QStringList{"remove 0-1", "insert 0-1"};
    }

    void appliesEachBodyAsTheSmallestChange()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QStringList, changes);

        // GIVEN a body shown, watched by the model tester and a log of what the model announced
        SearchRowsModel model;
        // Made before the first setRows, so that filling the empty model is checked for
        // consistency too.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        BodyBook book;
        model.setRows(book.rows(before));
        QStringList log;
        // Connected after the first body is set, so the log starts with the signals of the second.
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&log](const QModelIndex &, int first, int last) { log << QStringLiteral("insert %1-%2").arg(first).arg(last); });
        connect(&model, &QAbstractItemModel::rowsRemoved, this,
                [&log](const QModelIndex &, int first, int last) { log << QStringLiteral("remove %1-%2").arg(first).arg(last); });
        connect(&model, &QAbstractItemModel::dataChanged, this, [&log](const QModelIndex &from, const QModelIndex &to) {
            log << QStringLiteral("change %1-%2").arg(from.row()).arg(to.row());
        });
        // No case expects this entry, so a model that answers with a reset fails even though its
        // rows end up right.
        connect(&model, &QAbstractItemModel::modelReset, this, [&log] { log << QStringLiteral("reset"); });

        // WHEN the next body is applied
        const QList<SearchRow> next = book.rows(after);
        model.setRows(next);

        // THEN only the rows that differ were announced, and the model reads as the new body
        QCOMPARE(log, changes);
        QCOMPARE(model.rowCount(), int(next.size()));
        for (int i = 0; i < model.rowCount(); ++i) {
            const QModelIndex at = model.index(i);
            QCOMPARE(model.data(at, SearchRowsModel::KindRole).toInt(), int(next.at(i).kind));
            QCOMPARE(model.data(at, SearchRowsModel::TextRole).toString(), next.at(i).text);
            QCOMPARE(model.data(at, SearchRowsModel::NoteIdRole).toString(), next.at(i).noteId);
            // The title tells which record the row holds: an edited note left with its old record
            // would show a1 instead of a3. Rows without a note are skipped.
            if (next.at(i).note)
                QCOMPARE(model.data(at, SearchRowsModel::NoteRole).value<Note>().title(), next.at(i).note->title());
        }
    }
};

QTEST_GUILESS_MAIN(TestSearchRowsModel)
#include "tst_search_rows_model.moc"
