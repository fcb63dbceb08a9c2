/*
 * Pins down what happens when a note's offline change meets a server row that has moved on.
 * settleNoteConflict compares the changed columns with the server's row and picks an outcome;
 * conflictCopyRow builds the separate note that holds the change, and deterministicId turns a text
 * into its id. The same note and base thus give the same copy id on a repeated replay. The tests
 * share one server row, and each data row supplies only the columns being changed.
 */
#include "domain/notes/outbox/note_conflicts.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvella;

// Qt Test stores column values in QVariant, which needs the enum registered. The macro has to
// stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(corvella::NoteConflictOutcome)

namespace {

// Q_ASSERT disappears in builds that define QT_NO_DEBUG. Malformed JSON in a row would then
// quietly become an empty object, so a new literal is best tried in a debug build first.
QJsonObject conflictJson(const char *json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    Q_ASSERT(doc.isObject());
    return doc.object();
}

const char *kServerNote = R"({"id": "0f8fad5b-d9cb-469f-a165-70867728950e", "user_id": "7c9e6679-7425-40de-944b-e07fc1f90ae7", "title": "Weekly", "original_text": "heard", "refined_text": "refined", "language": "en", "style_id": "s-1", "style_name": "Memo", "summary": "Sum", "folder_id": "a3bb189e-8bf9-3888-9912-ace4e6543002", "updated_at": "2026-01-02T03:04:05.000006+00:00", "summary_edited_at": "2026-01-01T10:00:00.000000+00:00", "extractions": {"decisions": ["A"]}})";

} // namespace

// The pure decisions of a note's replay: copy ids, how a conflict is settled and what the copy holds.
class TestNoteConflicts : public QObject
{
    Q_OBJECT

private slots:
    void deterministicIdHasUuidShape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The ids expected here have 4 at the start of the third group and 8 at the start of the
        // fourth, the places where a UUID holds its version and variant.
        QTest::newRow("empty") << "" << "d41d8cd9-8f00-4204-8980-0998ecf8427e";
        // A missing base is written as the word "null" in the text. Changing that spelling or the
        // separators would give different ids to copies of the same change.
        QTest::newRow("conflict without base") << "conflict|note-1|null" << "6d6281c0-a62c-4cf6-8279-3a59f9cb5794";
        QTest::newRow("conflict with base")
            << "conflict|0f8fad5b-d9cb-469f-a165-70867728950e|2026-01-02T03:04:05.000006+00:00" << "bae6e0c5-9cf1-41a1-825c-3a7c6d628f96";
        // Text outside ASCII gives different bytes in each encoding, so this row would catch a
        // change of encoding.
        QTest::newRow("utf-8 text") << QStringLiteral("ကော်ဖီ") << "80d1e070-62e7-48dd-82a4-284f61809a69";
    }

    void deterministicIdHasUuidShape()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(deterministicId(text), expected);
    }

    void settlesConflicts_data()
    {
        QTest::addColumn<QJsonObject>("columns");
        QTest::addColumn<NoteConflictOutcome>("expected");
        using O = NoteConflictOutcome;
        QTest::newRow("title changed") << conflictJson(R"({"title": "Mine"})") << O::keepBoth;
        // A changed content column decides the outcome even when the folder changes with it.
        QTest::newRow("summary changed with metadata") << conflictJson(R"({"summary": "Mine", "folder_id": null})") << O::keepBoth;
        QTest::newRow("outline changed") << conflictJson(R"({"outline": [{"heading": "A"}]})") << O::keepBoth;
        // A new folder outranks the style change beside it; without the folder, other metadata
        // gives way to the server, as the "other metadata" row shows.
        QTest::newRow("folder changed") << conflictJson(R"({"folder_id": "b3bb189e-8bf9-3888-9912-ace4e6543002", "style_id": "s-2"})") << O::keepFiling;
        // Null counts as a real change because the server's row has a folder.
        QTest::newRow("folder cleared") << conflictJson(R"({"folder_id": null})") << O::keepFiling;
        QTest::newRow("other metadata") << conflictJson(R"({"language": "my"})") << O::serverWins;
        QTest::newRow("already applied content") << conflictJson(R"({"title": "Weekly", "refined_text": "refined"})") << O::alreadyApplied;
        // Folder ids are compared without regard to case, otherwise this would count as a new
        // filing.
        QTest::newRow("already applied, folder in another case")
            << conflictJson(R"({"folder_id": "A3BB189E-8BF9-3888-9912-ACE4E6543002"})") << O::alreadyApplied;
        // Both texts name the same instant, one with microseconds and an offset, the other with
        // "Z". Times are compared by value, not by spelling.
        QTest::newRow("already applied, time in another form")
            << conflictJson(R"({"summary": "Sum", "summary_edited_at": "2026-01-01T10:00:00Z"})") << O::alreadyApplied;
        QTest::newRow("already applied, object value") << conflictJson(R"({"extractions": {"decisions": ["A"]}})") << O::alreadyApplied;
        // The matching title is not enough: one column that the server's row does not hold rules
        // out alreadyApplied.
        QTest::newRow("a column the server lacks") << conflictJson(R"({"title": "Weekly", "mood": "calm"})") << O::keepBoth;
        QTest::newRow("partly applied") << conflictJson(R"({"title": "Weekly", "summary": "Other"})") << O::keepBoth;
    }

    void settlesConflicts()
    {
        QFETCH(QJsonObject, columns);
        QFETCH(NoteConflictOutcome, expected);
        QCOMPARE(settleNoteConflict(conflictJson(kServerNote), columns), expected);
    }

    void conflictCopyKeepsTheChange_data()
    {
        QTest::addColumn<QJsonObject>("columns");
        QTest::addColumn<bool>("hasBase");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QJsonObject>("expected");

        // The title's trailing space is kept, so two spaces precede the suffix. The raw string
        // needs its j delimiter because the expected title ends in a parenthesis and a quote,
        // which would close a plain one.
        QTest::newRow("title from the change") << conflictJson(R"j({"title": "Mine "})j") << true << " (offline copy)"
                                               << conflictJson(R"j({"id": "bae6e0c5-9cf1-41a1-825c-3a7c6d628f96", "user_id": "7c9e6679-7425-40de-944b-e07fc1f90ae7", "title": "Mine  (offline copy)", "original_text": "heard", "refined_text": "refined", "language": "en", "style_id": "s-1", "style_name": "Memo"})j");
        // A null title in the change falls back to the server's "Weekly" before the suffix is
        // added, while the two texts come from the change.
        QTest::newRow("texts from the change, server title, Burmese suffix")
            << conflictJson(R"({"original_text": "mine", "refined_text": "mine too", "title": null})") << true << QStringLiteral(" (အော့ဖ်လိုင်း မိတ္တူ)")
            << QJsonObject{{"id", "bae6e0c5-9cf1-41a1-825c-3a7c6d628f96"}, {"user_id", "7c9e6679-7425-40de-944b-e07fc1f90ae7"},
                           {"title", QStringLiteral("Weekly (အော့ဖ်လိုင်း မိတ္တူ)")}, {"original_text", "mine"}, {"refined_text", "mine too"},
                           {"language", "en"}, {"style_id", "s-1"}, {"style_name", "Memo"}};
        // Summary, extractions and outline reach the copy only from the change. The rows above
        // change none of them, and their copies lack even the server's own summary. Without a base
        // the id differs too.
        QTest::newRow("overview goes with the copy, no base")
            << conflictJson(R"j({"summary": "Mine", "extractions": {"decisions": ["B"]}, "outline": [{"heading": "H"}]})j") << false << " (offline copy)"
            << conflictJson(R"j({"id": "ac61de77-2814-4226-8988-2d0410b2f669", "user_id": "7c9e6679-7425-40de-944b-e07fc1f90ae7", "title": "Weekly (offline copy)", "original_text": "heard", "refined_text": "refined", "language": "en", "style_id": "s-1", "style_name": "Memo", "summary": "Mine", "extractions": {"decisions": ["B"]}, "outline": [{"heading": "H"}]})j");
    }

    void conflictCopyKeepsTheChange()
    {
        QFETCH(QJsonObject, columns);
        QFETCH(bool, hasBase);
        QFETCH(QString, suffix);
        QFETCH(QJsonObject, expected);
        const QString noteId = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
        const std::optional<QString> base = hasBase ? std::optional<QString>(QStringLiteral("2026-01-02T03:04:05.000006+00:00")) : std::nullopt;
        // Whole objects are compared, so a column copied by mistake, such as folder_id or
        // updated_at, fails the test just as a missing one does.
        QCOMPARE(conflictCopyRow(noteId, base, conflictJson(kServerNote), columns, suffix), expected);
    }
};

QTEST_GUILESS_MAIN(TestNoteConflicts)
#include "tst_note_conflicts.moc"
