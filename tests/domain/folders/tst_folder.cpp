/*
 * Checks how a folder row becomes a Folder and goes back to JSON, and how note counts per folder
 * change when notes move or a folder is deleted. JSON text goes through row() into
 * Folder::fromJson, and the result is compared by its getters and by toJson. The count tests build
 * a FolderCounts value, apply one operation to it and compare the value returned. No state passes
 * between tests, and no backend is used, so they can run in any order.
 */
#include "domain/folders/models/folder.h"
#include "core/models/json_format_exception.h"
#include "optional_text_metatype.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

using FolderIds = QList<std::optional<QString>>;
using Counts = QHash<QString, int>;

// Lets the test tables carry these types inside a QVariant. The aliases are needed too: the comma
// in QHash<QString, int> would split the macro's argument in two.
Q_DECLARE_METATYPE(FolderIds)
Q_DECLARE_METATYPE(Counts)
Q_DECLARE_METATYPE(FolderCounts)

namespace {

const std::optional<QString> kNone;
const std::optional<QString> kA = QStringLiteral("folder-a");
const std::optional<QString> kB = QStringLiteral("folder-b");

// Malformed text gives an empty object and no error, so the literals passed in must be valid JSON.
QJsonObject row(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// The folder record as read from and written to a "folders" row, and the note counts per folder.
class TestFolder : public QObject
{
    Q_OBJECT

private slots:
    void readsARow()
    {
        // The sort order 2.9 is cut to 2, not rounded to 3, and created_at keeps its microseconds.
        const Folder folder = Folder::fromJson(row(R"({"id":"f1","user_id":"u","name":"Work","color":"slate","icon":"folder","sort_order":2.9,"created_at":"2024-03-05T13:27:05.123456Z"})"));
        QCOMPARE(folder.id(), QStringLiteral("f1"));
        QCOMPARE(folder.name(), QStringLiteral("Work"));
        QCOMPARE(folder.color(), std::optional<QString>(QStringLiteral("slate")));
        QCOMPARE(folder.sortOrder(), 2);
        QCOMPARE(folder.createdAt().toIsoString(), QStringLiteral("2024-03-05T13:27:05.123456Z"));
        // The id, the user and the creation time are left out of what is written.
        QCOMPARE(folder.toJson(), row(R"({"name":"Work","color":"slate","icon":"folder","sort_order":2})"));
    }

    void readsMissingValuesAsDefaults()
    {
        const Folder folder = Folder::fromJson(row(R"({"id":"f1","name":null,"color":null,"sort_order":null,"created_at":"2024-03-05T13:27:05Z"})"));
        QCOMPARE(folder.name(), QString());
        QCOMPARE(folder.sortOrder(), 0);
        QVERIFY(!folder.icon());
        QCOMPARE(folder.toJson(), row(R"({"name":"","color":null,"icon":null,"sort_order":0})"));
        // A missing key reads the same as an explicit null.
        QCOMPARE(Folder::fromJson(row(R"({"id":"f1","created_at":"2024-03-05T13:27:05Z"})")).sortOrder(), 0);
    }

    void refusesRowsOfTheWrongShape_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("no id") << R"({"created_at":"2024-03-05T13:27:05Z"})";
        QTest::newRow("numeric id") << R"({"id":7,"created_at":"2024-03-05T13:27:05Z"})";
        QTest::newRow("no created_at") << R"({"id":"f1"})";
        QTest::newRow("unparsable created_at") << R"({"id":"f1","created_at":"yesterday"})";
        QTest::newRow("numeric name") << R"({"id":"f1","name":3,"created_at":"2024-03-05T13:27:05Z"})";
        QTest::newRow("text sort order") << R"({"id":"f1","sort_order":"2","created_at":"2024-03-05T13:27:05Z"})";
    }

    void refusesRowsOfTheWrongShape()
    {
        QFETCH(QString, json);
        // The byte array is a temporary that lives until the end of the full expression, so its
        // pointer is valid while row() parses it.
        QVERIFY_THROWS_EXCEPTION(JsonFormatException, Folder::fromJson(row(json.toUtf8().constData())));
    }

    void copyWithClearsColourAndIconThroughProducers()
    {
        const Folder folder = Folder::fromJson(row(R"({"id":"f1","name":"Work","color":"slate","icon":"folder","sort_order":1,"created_at":"2024-03-05T13:27:05Z"})"));
        // Colour is given as a function so that two wishes stay apart: no function keeps the
        // value, as for the icon here, and a function returning nullopt clears it.
        const Folder copy = folder.copyWith({.sortOrder = 4, .color = [] { return std::optional<QString>(); }});
        QCOMPARE(copy.id(), folder.id());
        QCOMPARE(copy.createdAt(), folder.createdAt());
        QCOMPARE(copy.name(), QStringLiteral("Work"));
        QCOMPARE(copy.sortOrder(), 4);
        QVERIFY(!copy.color());
        QCOMPARE(copy.icon(), folder.icon());
    }

    void countsFolderIds()
    {
        const FolderCounts counts = FolderCounts::fromFolderIds({kNone, kA, kA, kNone, kB}, true);
        QCOMPARE(counts.total(), 5);
        QCOMPARE(counts.unfiled(), 2);
        QCOMPARE(counts.byFolder(), (Counts{{*kA, 2}, {*kB, 1}}));
        QVERIFY(counts.exact());
        QCOMPARE(counts.forFilter(kUnfiledFolderKey), 2);
        QCOMPARE(counts.forFilter(*kA), 2);
        QCOMPARE(counts.forFilter(QStringLiteral("unknown")), 0);
    }

    void afterMove_data()
    {
        QTest::addColumn<FolderCounts>("start");
        QTest::addColumn<FolderIds>("previous");
        QTest::addColumn<std::optional<QString>>("target");
        QTest::addColumn<int>("unfiled");
        QTest::addColumn<Counts>("byFolder");

        const FolderCounts twoInA(5, 3, {{*kA, 2}}, true);
        // A falls from 2 to 0 and loses its entry; a zero left in the hash would make the
        // comparison fail.
        QTest::newRow("folder emptied into another") << twoInA << FolderIds{kA, kA} << kB << 3 << Counts{{*kB, 2}};
        QTest::newRow("unfiled to folder") << twoInA << FolderIds{kNone} << kB << 2 << Counts{{*kA, 2}, {*kB, 1}};
        QTest::newRow("folder to unfiled") << twoInA << FolderIds{kA} << kNone << 4 << Counts{{*kA, 1}};
        // The note already in A changes nothing, so only the unfiled one moves: 3 - 1 = 2 unfiled
        // and 2 + 1 = 3 in A.
        QTest::newRow("already in the target") << twoInA << FolderIds{kA, kNone} << kA << 2 << Counts{{*kA, 3}};
        QTest::newRow("unfiled to unfiled") << twoInA << FolderIds{kNone} << kNone << 3 << Counts{{*kA, 2}};
        QTest::newRow("unfiled never below zero") << FolderCounts(1, 0, {}, false) << FolderIds{kNone} << kB << 0 << Counts{{*kB, 1}};
    }

    void afterMove()
    {
        QFETCH(FolderCounts, start);
        QFETCH(FolderIds, previous);
        QFETCH(std::optional<QString>, target);
        QFETCH(int, unfiled);
        QFETCH(Counts, byFolder);
        const FolderCounts moved = start.afterMove(previous, target);
        QCOMPARE(moved.unfiled(), unfiled);
        QCOMPARE(moved.byFolder(), byFolder);
        // Moving notes neither adds nor removes any, and does not make a count more or less exact.
        QCOMPARE(moved.total(), start.total());
        QCOMPARE(moved.exact(), start.exact());
    }

    void afterFolderDeleted_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("unfiled");
        QTest::addColumn<Counts>("byFolder");
        // The 4 notes of A become unfiled, 3 + 4 = 7, and the entry of A goes; the total stays 8.
        QTest::newRow("folder with notes") << *kA << 7 << Counts{{*kB, 1}};
        QTest::newRow("folder without an entry") << QStringLiteral("other") << 3 << Counts{{*kA, 4}, {*kB, 1}};
    }

    void afterFolderDeleted()
    {
        QFETCH(QString, folder);
        QFETCH(int, unfiled);
        QFETCH(Counts, byFolder);
        const FolderCounts counts(8, 3, {{*kA, 4}, {*kB, 1}}, true);
        const FolderCounts after = counts.afterFolderDeleted(folder);
        QCOMPARE(after.unfiled(), unfiled);
        QCOMPARE(after.byFolder(), byFolder);
        QCOMPARE(after.total(), 8);
        QVERIFY(after.exact());
    }
};

QTEST_GUILESS_MAIN(TestFolder)
#include "tst_folder.moc"
