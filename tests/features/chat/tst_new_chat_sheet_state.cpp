#include "core/l10n/current_app_locale.h"
#include "domain/notes/models/note.h"
#include "features/chat/new_chat_note_list_model.h"
#include "features/chat/new_chat_sheet_state.h"

#include <QTest>

using namespace corvella;

namespace {

Note pickerNote(const QString &id, const QString &title, const QString &refined, const QString &original = QString())
{
    NoteFields fields;
    fields.id = id;
    fields.title = title;
    fields.refinedText = refined;
    fields.originalText = original;
    return Note(fields);
}

} // namespace

// What the new-conversation sheet offers and starts with.
class TestNewChatSheetState : public QObject
{
    Q_OBJECT

    const QList<Note> m_notes{pickerNote(QStringLiteral("a"), QStringLiteral("Budget review"), QStringLiteral("Due Friday.")),
                              pickerNote(QStringLiteral("b"), QString(), QStringLiteral("Call the printer.")),
                              pickerNote(QStringLiteral("c"), QStringLiteral("Voice memo"), QStringLiteral("   "), QStringLiteral("raw")),
                              pickerNote(QStringLiteral("d"), QStringLiteral("Hiring"), QStringLiteral("Two engineers."))};

    static QStringList ids(const QList<NewChatNoteListModel::Row> &rows)
    {
        QStringList list;
        for (const NewChatNoteListModel::Row &row : rows)
            list << row.id;
        return list;
    }

private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }

    void onlyTranscribedNotesMatchingTheSearch_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no search: blank refined text left out") << "" << QStringList{"a", "b", "d"};
        QTest::newRow("title, any case") << "  BUDGET " << QStringList{"a"};
        QTest::newRow("untitled in any case") << "UnTiTlEd" << QStringList{"b"};
        QTest::newRow("nothing") << "zebra" << QStringList{};
    }
    void onlyTranscribedNotesMatchingTheSearch()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        const QList<NewChatNoteListModel::Row> rows = newChatEligibleNotes(m_notes, search);
        QCOMPARE(ids(rows), shown);
        for (const NewChatNoteListModel::Row &row : rows) {
            if (row.id == QLatin1String("b"))
                QCOMPARE(row.title, QStringLiteral("Untitled"));
        }
    }

    // GIVEN notes ticked B, A, C, one of them then hidden by the search THEN the order and the tick stay.
    void ticksKeepTheirOrderWhileHidden()
    {
        NewChatSheetState state;
        state.setScope(QStringLiteral("selected"));
        state.toggle(QStringLiteral("b"));
        state.toggle(QStringLiteral("a"));
        state.toggle(QStringLiteral("d"));
        state.setSearch(QStringLiteral("budget"));
        QCOMPARE(state.selectedIds(), (QStringList{"b", "a", "d"}));
        state.toggle(QStringLiteral("a"));
        QCOMPARE(state.selectedIds(), (QStringList{"b", "d"}));
        NewChatNoteListModel model;
        model.setRows(newChatEligibleNotes(m_notes, QString()));
        model.setTicked(state.selectedIds());
        QCOMPARE(model.data(model.index(0), NewChatNoteListModel::TickedRole).toBool(), false);
        QCOMPARE(model.data(model.index(1), NewChatNoteListModel::TickedRole).toBool(), true);
    }

    void startLabelFollowsTheChoice_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<int>("ticked");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("canStart");
        QTest::newRow("all notes") << "all" << 2 << "Start chat" << true;
        QTest::newRow("none ticked") << "selected" << 0 << "Select at least one note" << false;
        QTest::newRow("one") << "selected" << 1 << "Start chat · 1 note" << true;
        QTest::newRow("three") << "selected" << 3 << "Start chat · 3 notes" << true;
    }
    void startLabelFollowsTheChoice()
    {
        QFETCH(QString, scope);
        QFETCH(int, ticked);
        QFETCH(QString, label);
        QFETCH(bool, canStart);
        NewChatSheetState state;
        for (int i = 0; i < ticked; ++i)
            state.toggle(QStringLiteral("n%1").arg(i));
        state.setScope(scope);
        QCOMPARE(state.startLabel(), label);
        QCOMPARE(state.canStart(), canStart);
    }
};

QTEST_MAIN(TestNewChatSheetState)
#include "tst_new_chat_sheet_state.moc"
