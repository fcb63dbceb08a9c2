/*
 * Drives a NotesScreenModel holding a small sample library and watches which change signals it
 * emits. The width and the sample are set first and the spies attached afterwards, so signals from
 * the setup are not counted. One action from the table then runs, and the counts are checked
 * against its row: an announced signal must fire exactly once, an untouched one not at all. A
 * second test follows the folder filter further, from its signal to the label and the row model.
 */
#include "features/notes/list/qml/notes_screen_model.h"

#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <memory>

using namespace corvella;

namespace {

// Spies are created from these names, so a signal missing here is not watched, and a row that
// names it would find no spy. The list is also the full "untouched" set for the action that
// changes nothing.
const QStringList kGroupSignals{
    "layoutChanged",  "textScaleChanged", "segmentChanged",   "folderChanged",          "searchChanged",
    "selectionChanged", "guardsBackChanged", "bodyChanged",    "pendingSyncChanged",     "sectionHeightsChanged",
    "matchesChanged", "paneChanged",      "sampledChanged",   "revisionChanged",
};

QVariantMap sampleNote(const QString &id, int daysAgo, const QString &title, const QString &folderId = {})
{
    // The folderId entry is left out for a note without a folder, not stored as an empty string.
    QVariantMap note{{"id", id}, {"daysAgo", daysAgo}, {"title", title}};
    if (!folderId.isEmpty())
        note.insert("folderId", folderId);
    return note;
}

QVariantMap librarySample(bool searching = false)
{
    // The tests depend on these contents: n2 is the only note in f1, its title "Trip" is what the
    // query "trip" is meant to find, and f1 is named "Work".
    return {
        {"notes", QVariantList{sampleNote("n1", 0, "Budget"), sampleNote("n2", 1, "Trip", "f1"), sampleNote("n3", 3, "Plan")}},
        {"folders", QVariantList{QVariantMap{{"id", "f1"}, {"name", "Work"}}}},
        {"pending", 1},
        {"searching", searching},
    };
}

// Table rows hold text, so the action is chosen by name. An unknown name fails the test; otherwise
// a misspelt row that expects silence could pass by doing nothing.
void act(NotesScreenModel &model, const QString &action)
{
    if (action == QLatin1String("type a query")) {
        model.setQuery(QStringLiteral("trip"));
    } else if (action == QLatin1String("widen to a pane")) {
        // From 390 this is wide enough to bring in the pane, while the 400 used below changes the
        // layout and nothing else the row checks.
        model.setWindowWidth(1300);
    } else if (action == QLatin1String("widen a little")) {
        model.setWindowWidth(400);
    } else if (action == QLatin1String("same width")) {
        model.setWindowWidth(390);
    } else if (action == QLatin1String("larger text")) {
        model.setTextScale(1.3);
    } else if (action == QLatin1String("start selecting")) {
        model.startSelection(QStringLiteral("n1"));
    } else if (action == QLatin1String("choose a folder")) {
        model.setFolderFilter(QStringLiteral("f1"));
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
    }
}

} // namespace

// The screen's properties announce themselves in groups: what one action changes must reach the bindings of
// its groups, and leave the others alone.
class TestNotesScreenModel : public QObject
{
    Q_OBJECT

private slots:
    // A signal in neither column is not checked. Choosing a folder, for example, says nothing
    // about revisionChanged, so add a name to one of the columns if its behaviour matters.
    void announcesOnlyTheGroupsThatChanged_data()
    {
        QTest::addColumn<bool>("searching");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<QStringList>("untouched");

        // The search field is already open in this row, so typing changes the query, its matches
        // and the body, but not the row heights or the revision.
        QTest::newRow("query typed") << true << "type a query" << QStringList{"searchChanged", "matchesChanged", "bodyChanged"}
                                     << QStringList{"layoutChanged", "folderChanged", "selectionChanged",
                                                    "pendingSyncChanged", "sectionHeightsChanged", "revisionChanged"};
        QTest::newRow("wide enough for the pane")
            << false << "widen to a pane" << QStringList{"layoutChanged", "paneChanged", "revisionChanged"}
            << QStringList{"folderChanged", "searchChanged", "selectionChanged", "bodyChanged", "matchesChanged",
                           "sectionHeightsChanged"};
        QTest::newRow("a little wider") << false << "widen a little" << QStringList{"layoutChanged"}
                                        << QStringList{"paneChanged", "revisionChanged", "bodyChanged", "folderChanged",
                                                       "selectionChanged"};
        // Setting a property to the value it already has must be silent in every group, or
        // bindings would be evaluated again for nothing.
        QTest::newRow("the same width") << false << "same width" << QStringList{} << kGroupSignals;
        // Text size moves the section heights but not the layout group, which follows the window
        // width.
        QTest::newRow("larger text") << false << "larger text" << QStringList{"textScaleChanged", "sectionHeightsChanged"}
                                     << QStringList{"layoutChanged", "folderChanged", "bodyChanged", "revisionChanged",
                                                    "selectionChanged"};
        QTest::newRow("selection started")
            << false << "start selecting" << QStringList{"selectionChanged", "revisionChanged"}
            << QStringList{"layoutChanged", "folderChanged", "searchChanged", "matchesChanged", "textScaleChanged"};
        QTest::newRow("folder chosen") << false << "choose a folder" << QStringList{"folderChanged"}
                                       << QStringList{"layoutChanged", "textScaleChanged", "sectionHeightsChanged",
                                                      "searchChanged"};
    }

    void announcesOnlyTheGroupsThatChanged()
    {
        QFETCH(bool, searching);
        QFETCH(QString, action);
        QFETCH(QStringList, announced);
        QFETCH(QStringList, untouched);

        // GIVEN a phone-wide screen showing three notes, one of them in a folder (with the search field open
        // but empty where the row says so)
        NotesScreenModel model;
        model.setWindowWidth(390);
        model.showSample(librarySample(searching));
        // The starting body is checked because the rows depend on it. An open search with an empty
        // query still shows the list, so the query row really does change the body.
        QCOMPARE(model.body(), QStringLiteral("list"));
        // QSignalSpy can't be copied, so the map holds each one through a pointer.
        std::map<QString, std::unique_ptr<QSignalSpy>> spies;
        for (const QString &name : kGroupSignals) {
            // The string form of a signal is the digit 2, the name and its parameter list, as the
            // SIGNAL macro produces it: "folderChanged" becomes "2folderChanged()". The validity
            // check below catches a name the model doesn't have, whose spy would otherwise stay
            // empty and look like silence.
            const QByteArray signal = QByteArray("2") + name.toLatin1() + "()";
            spies[name] = std::make_unique<QSignalSpy>(&model, signal.constData());
            QVERIFY(spies[name]->isValid());
        }

        // WHEN the action is taken
        act(model, action);

        // THEN its groups announced themselves once each, and the groups it did not change stayed silent
        for (const QString &name : announced)
            QVERIFY2(spies[name]->count() == 1, qPrintable(name + QStringLiteral(": ") + QString::number(spies[name]->count())));
        // The failure message carries the signal's name, since the loop alone wouldn't show which
        // group spoke.
        for (const QString &name : untouched)
            QVERIFY2(spies[name]->isEmpty(), qPrintable(name));
    }

    void groupsReadTheirNewValues()
    {
        // GIVEN a phone-wide screen showing the library
        NotesScreenModel model;
        model.setWindowWidth(390);
        model.showSample(librarySample());
        QSignalSpy folder(&model, &NotesScreenModel::folderChanged);

        // WHEN a folder is chosen
        model.setFolderFilter(QStringLiteral("f1"));

        // THEN the folder group reads the folder, and the list shows only its note
        QCOMPARE(folder.count(), 1);
        QCOMPARE(model.folderLabel(), QStringLiteral("Work"));
        QVERIFY(model.hasFolderFilter());
        auto *rows = qobject_cast<QAbstractItemModel *>(model.rows());
        // The cast gives null for an object that isn't an item model, so this check must come
        // before the rows are read.
        QVERIFY(rows);
        QCOMPARE(rows->rowCount(), 1);
        // The id is checked as well as the count, because one row could also be the wrong note.
        QCOMPARE(rows->index(0, 0).data(NotesListRows::NoteIdRole).toString(), QStringLiteral("n2"));
    }
};

// This main creates an application with GUI support, so it needs a Qt platform plugin. On a
// machine without a display, the offscreen one will do.
QTEST_MAIN(TestNotesScreenModel)
#include "tst_notes_screen_model.moc"
