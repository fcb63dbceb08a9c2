/*
 * Checks what folderFilterContent() gives for a folder list, a set of note counts and a current
 * filter. The tables name each input by a word; listIn() and countsFrom() turn the words into
 * values, and describe() flattens the resulting rows into short strings that can be compared at a
 * glance. Numbers appear only for counts made on the server: cached or absent counts leave every
 * row without one. Apart from its arguments, the tests steer the result only through the app's
 * locale, which decides the labels of the fixed rows.
 */
#include "core/l10n/current_app_locale.h"
#include "core/models/folder_key.h"
#include "features/notes/folder_sheets/folder_filter_rows.h"

#include <QJsonObject>
#include <QTest>

#include <stdexcept>

using namespace corvella;

namespace {

// Each folder gets the same style, "amber" and "briefcase", which the label and glyph test relies
// on.
Folder folder(const QString &id, const QString &name, int sortOrder)
{
    return Folder::fromJson(QJsonObject{{"id", id}, {"name", name}, {"color", "amber"}, {"icon", "briefcase"},
                                        {"sort_order", sortOrder}, {"created_at", "2024-01-01T00:00:00Z"}});
}

// The rows must come out in this order, and the ids are the keys that countsFrom() counts by.
const QList<Folder> kThreeFolders{folder("a", "Work", 1), folder("b", "Home", 2), folder("c", "Ideas", 3)};

// Builds the list state named by the phase. A phase without a branch of its own, such as
// "folders", gives the plain loaded list.
AsyncValue<QList<Folder>> listIn(const QString &phase)
{
    AsyncValue<QList<Folder>> list;
    const auto failure = std::make_exception_ptr(std::runtime_error("no folders"));
    // A default-constructed value is loading and holds no list yet.
    if (phase == "loading")
        return list;
    // Failing from the loading value leaves no list to fall back on, whereas "refresh failed"
    // below starts from a loaded one and keeps it.
    if (phase == "failed")
        return list.failed(failure);
    if (phase == "empty")
        return AsyncValue<QList<Folder>>::data({});
    if (phase == "refreshing")
        return AsyncValue<QList<Folder>>::data(kThreeFolders).reloading();
    if (phase == "refresh failed")
        return AsyncValue<QList<Folder>>::data(kThreeFolders).failed(failure);
    return AsyncValue<QList<Folder>>::data(kThreeFolders);
}

// Gives 9 notes in all and 3 unfiled, which fits the folders: 4 + 2 + 0 + 3 = 9. "server" and
// "cache" differ only in the last flag, so any difference between their rows comes from that flag.
std::optional<FolderCounts> countsFrom(const QString &origin)
{
    // "a" has 4 notes and "c" none: a folder without an entry shows 0 when counted on the server.
    const QHash<QString, int> byFolder{{"a", 4}, {"b", 2}};
    if (origin == "server")
        return FolderCounts(9, 3, byFolder, true);
    if (origin == "cache")
        return FolderCounts(9, 3, byFolder, false);
    return std::nullopt;
}

// One line a row: its kind or folder id, its count (or "-") and "*" when selected.
QStringList describe(const FolderFilterContent &content)
{
    QStringList lines;
    for (const FolderFilterRow &row : content.rows) {
        // A folder row is told apart by its filter key; "?" would show up in a comparison if that
        // key were missing.
        QString kind = row.kind == FolderFilterRow::Kind::allNotes ? "all"
                     : row.kind == FolderFilterRow::Kind::unfiled  ? "unfiled"
                                                                    : row.filterKey.value_or("?");
        // A missing count prints "-" and a count of zero prints "0", so the tables can tell
        // unknown from none. A selected folder "b" with 2 notes reads "b 2 *".
        lines.append(kind + " " + (row.count ? QString::number(*row.count) : "-") + (row.selected ? " *" : ""));
    }
    return lines;
}

} // namespace

// What the folder filter sheet shows for each state of the folder list and each origin of the counts.
class TestFolderFilterRows : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and so also undoes the switch to Burmese made by the last one.
    void init() { setCurrentAppLocale(QStringLiteral("en")); }

    // Crosses the list's phases with the origins of the counts. The "extra" column names the one
    // addition expected beside the rows, or is empty for none.
    void rows_data()
    {
        QTest::addColumn<QString>("phase");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("extra");
        QTest::addColumn<FolderFilterFooter>("footer");

        // The footer follows the list: nothing while there is no list, "new folder" when it is
        // empty, "manage" once it has folders.
        const auto none = FolderFilterFooter::none;
        const auto create = FolderFilterFooter::newFolder;
        const auto manage = FolderFilterFooter::manage;
        QTest::newRow("loading, server") << "loading" << "server" << QStringList{"all 9 *"} << "skeleton" << none;
        QTest::newRow("loading, cache") << "loading" << "cache" << QStringList{"all - *"} << "skeleton" << none;
        QTest::newRow("loading, no counts") << "loading" << "none" << QStringList{"all - *"} << "skeleton" << none;
        QTest::newRow("failed, server") << "failed" << "server" << QStringList{"all 9 *"} << "error" << none;
        QTest::newRow("failed, cache") << "failed" << "cache" << QStringList{"all - *"} << "error" << none;
        QTest::newRow("failed, no counts") << "failed" << "none" << QStringList{"all - *"} << "error" << none;
        // An empty list drops the unfiled row as well, even though the server counted 3 unfiled
        // notes.
        QTest::newRow("empty, server") << "empty" << "server" << QStringList{"all 9 *"} << "hint" << create;
        QTest::newRow("empty, cache") << "empty" << "cache" << QStringList{"all - *"} << "hint" << create;
        QTest::newRow("empty, no counts") << "empty" << "none" << QStringList{"all - *"} << "hint" << create;
        QTest::newRow("folders, server") << "folders" << "server"
                                         << QStringList{"all 9 *", "a 4", "b 2", "c 0", "unfiled 3"} << "" << manage;
        QTest::newRow("folders, cache") << "folders" << "cache"
                                        << QStringList{"all - *", "a -", "b -", "c -", "unfiled -"} << "" << manage;
        QTest::newRow("folders, no counts") << "folders" << "none"
                                            << QStringList{"all - *", "a -", "b -", "c -", "unfiled -"} << "" << manage;
        // A refresh over a list, or one that failed over it, keeps showing the list.
        QTest::newRow("refreshing, server") << "refreshing" << "server"
                                            << QStringList{"all 9 *", "a 4", "b 2", "c 0", "unfiled 3"} << "" << manage;
        QTest::newRow("refresh failed, server") << "refresh failed" << "server"
                                                << QStringList{"all 9 *", "a 4", "b 2", "c 0", "unfiled 3"} << "" << manage;
    }
    void rows()
    {
        QFETCH(QString, phase);
        QFETCH(QString, origin);
        QFETCH(QStringList, rows);
        QFETCH(QString, extra);
        QFETCH(FolderFilterFooter, footer);
        // No current filter means all notes, which is why "all" carries the star in every row of
        // the table.
        const FolderFilterContent content = folderFilterContent(listIn(phase), countsFrom(origin), std::nullopt);
        QCOMPARE(describe(content), rows);
        // All three flags are compared in each case, so an empty "extra" requires every one of
        // them to be false.
        QCOMPARE(content.skeleton, extra == "skeleton");
        QCOMPARE(content.loadError, extra == "error");
        QCOMPARE(content.emptyHint, extra == "hint");
        QCOMPARE(content.footer, footer);
    }

    // The filter is absent for all notes, kUnfiledFolderKey for unfiled, or a folder's id. An id
    // no longer in the list marks no row; it does not fall back to "all".
    void currentFilterIsMarked_data()
    {
        QTest::addColumn<std::optional<QString>>("current");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("all notes") << std::optional<QString>() << QStringList{"all 9 *", "a 4", "b 2", "c 0", "unfiled 3"};
        QTest::newRow("unfiled") << std::optional<QString>(kUnfiledFolderKey)
                                 << QStringList{"all 9", "a 4", "b 2", "c 0", "unfiled 3 *"};
        QTest::newRow("a folder") << std::optional<QString>("b") << QStringList{"all 9", "a 4", "b 2 *", "c 0", "unfiled 3"};
        QTest::newRow("a deleted folder") << std::optional<QString>("gone")
                                          << QStringList{"all 9", "a 4", "b 2", "c 0", "unfiled 3"};
    }
    void currentFilterIsMarked()
    {
        QFETCH(std::optional<QString>, current);
        QFETCH(QStringList, rows);
        QCOMPARE(describe(folderFilterContent(listIn("folders"), countsFrom("server"), current)), rows);
    }

    // Burmese shows which labels are translated: the first and last rows change, while a folder
    // keeps its stored name.
    void rowsCarryWhatChoosingThemSets()
    {
        setCurrentAppLocale(QStringLiteral("my"));
        const FolderFilterContent content = folderFilterContent(listIn("folders"), std::nullopt, std::nullopt);
        QCOMPARE(content.rows.first().label, QStringLiteral("မှတ်စုအားလုံး"));
        // Each row's key has the same form as the current filter: none for all notes, the folder's
        // id, or the unfiled key.
        QCOMPARE(content.rows.first().filterKey, std::nullopt);
        QCOMPARE(content.rows.at(1).filterKey, std::optional<QString>("a"));
        QCOMPARE(content.rows.at(1).label, QStringLiteral("Work"));
        // The glyph is the stored icon name with "folder-" in front, here "briefcase".
        QCOMPARE(content.rows.at(1).glyph, QStringLiteral("folder-briefcase"));
        QVERIFY(content.rows.at(1).folderColor.has_value());
        QCOMPARE(content.rows.last().label, QStringLiteral("ဖိုင်တွဲမဲ့"));
        QCOMPARE(content.rows.last().filterKey, std::optional<QString>(kUnfiledFolderKey));
        // Only a folder has a colour, so the unfiled row must leave it unset.
        QVERIFY(!content.rows.last().folderColor.has_value());
    }
};


QTEST_GUILESS_MAIN(TestFolderFilterRows)
#include "tst_folder_filter_rows.moc"
