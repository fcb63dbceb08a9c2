/*
 * Checks two decisions with data tables: which step follows from the list of enabled import
 * sources, and which location opens a freshly imported note. Each table feeds one test function,
 * which makes a single call and compares the result, so a new case needs only a new row. Nothing
 * is shared between the tests, and no backend or screen is involved.
 */
#include "features/imports/import_entry.h"

#include <QTest>

using namespace corvella;

// Lets the enum be a test column for addColumn and QFETCH. The macro has to stand at global scope,
// outside any namespace.
Q_DECLARE_METATYPE(ImportEntryStep::Kind)

class TestImportEntry : public QObject
{
    Q_OBJECT

private slots:
    void entrySteps_data()
    {
        QTest::addColumn<QList<ImportSource>>("sources");
        QTest::addColumn<ImportEntryStep::Kind>("kind");
        QTest::addColumn<QString>("route");

        QTest::newRow("none does nothing") << QList<ImportSource>{} << ImportEntryStep::Kind::nothing << QString();
        QTest::newRow("audio alone opens the import") << QList<ImportSource>{ImportSource::audio}
                                                     << ImportEntryStep::Kind::audioImport << QString();
        QTest::newRow("YouTube alone opens its screen at once")
            << QList<ImportSource>{ImportSource::youtube} << ImportEntryStep::Kind::route << "/import/youtube";
        QTest::newRow("document alone") << QList<ImportSource>{ImportSource::document} << ImportEntryStep::Kind::route
                                        << "/import/document";
        // From two sources on the user has to choose, so the step carries no route; a route comes
        // only with YouTube or document alone.
        QTest::newRow("two offer the chooser") << QList<ImportSource>{ImportSource::audio, ImportSource::youtube}
                                               << ImportEntryStep::Kind::chooser << QString();
        QTest::newRow("three offer the chooser")
            << QList<ImportSource>{ImportSource::audio, ImportSource::youtube, ImportSource::document}
            << ImportEntryStep::Kind::chooser << QString();
    }
    void entrySteps()
    {
        QFETCH(QList<ImportSource>, sources);
        QFETCH(ImportEntryStep::Kind, kind);
        QFETCH(QString, route);
        const ImportEntryStep step = importEntryStep(sources);
        QCOMPARE(step.kind, kind);
        QCOMPARE(step.route, route);
        // The list is handed on for the chooser alone. With YouTube as the single source,
        // step.sources is empty although one source went in.
        QCOMPARE(step.sources, kind == ImportEntryStep::Kind::chooser ? sources : QList<ImportSource>{});
    }

    void importedNoteLocations_data()
    {
        QTest::addColumn<QString>("noteId");
        QTest::addColumn<std::optional<int>>("imported");
        QTest::addColumn<std::optional<int>>("total");
        QTest::addColumn<QString>("location");

        // Equal counts mean nothing was left out, so 3 of 3 adds no counts, while 3 of 10 in the
        // next row adds both.
        QTest::newRow("all pages") << "n1" << std::optional<int>(3) << std::optional<int>(3) << "/note/n1?fresh=1";
        QTest::newRow("some pages") << "n1" << std::optional<int>(3) << std::optional<int>(10)
                                    << "/note/n1?fresh=1&importedPages=3&totalPages=10";
        // One count without the other cannot tell how much is missing, so it is dropped rather
        // than shown alone.
        QTest::newRow("only one count") << "n1" << std::optional<int>(3) << std::optional<int>() << "/note/n1?fresh=1";
        QTest::newRow("only the other count") << "n1" << std::optional<int>() << std::optional<int>(10)
                                              << "/note/n1?fresh=1";
        // The id is percent-encoded as one path segment: "/" becomes %2F, "?" %3F, "=" %3D and "#"
        // %23, while dots stay. Unencoded, the slash and question mark would split the location
        // into other parts.
        QTest::newRow("an id cannot name another route")
            << "../settings?x=1#y/z" << std::optional<int>() << std::optional<int>()
            << "/note/..%2Fsettings%3Fx%3D1%23y%2Fz?fresh=1";
        // Letters, digits and hyphens are unreserved in a URL, so encoding leaves them alone.
        QTest::newRow("a plain uuid stays as it is")
            << "0b7e7f9a-1c2d-4e5f-8a9b-0c1d2e3f4a5b" << std::optional<int>() << std::optional<int>()
            << "/note/0b7e7f9a-1c2d-4e5f-8a9b-0c1d2e3f4a5b?fresh=1";
    }
    void importedNoteLocations()
    {
        QFETCH(QString, noteId);
        QFETCH(std::optional<int>, imported);
        QFETCH(std::optional<int>, total);
        QFETCH(QString, location);
        QCOMPARE(importedNoteLocation(noteId, imported, total), location);
    }
};

// A QCoreApplication is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestImportEntry)
#include "tst_import_entry.moc"
