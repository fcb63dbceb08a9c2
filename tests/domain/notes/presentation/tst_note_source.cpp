// The note's source: when the page's chip shows and what it opens, and the card's compact label.
#include "core/l10n/app_localizations.h"
#include "domain/notes/presentation/note_source.h"

#include <QtTest>

using namespace corvella;

namespace {

// Builds a note with a fixed id, so that source type and address are the inputs that vary. A null
// url leaves the note without an address, which is different from the blank strings in the chip
// table.
Note sourced(const QString &type, const std::optional<QString> &url)
{
    NoteFields fields;
    fields.id = QStringLiteral("n1");
    fields.sourceType = type;
    fields.sourceUrl = url;
    return Note(std::move(fields));
}

} // namespace

// Two tables cover two separate displays: the chip depends on both type and address, the compact
// label on type alone. The same note can therefore have a label and no chip, as a scan does.
class TestNoteSource : public QObject
{
    Q_OBJECT

private slots:
    void chip_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("applies");
        QTest::addColumn<QString>("opens"); // empty: nothing to open

        QTest::newRow("youtube https") << "youtube" << "https://www.youtube.com/watch?v=abc" << true << "https://www.youtube.com/watch?v=abc";
        QTest::newRow("youtube http, trimmed") << "youtube" << "  http://youtu.be/abc \n" << true << "http://youtu.be/abc";
        // The expected scheme is in lower case because QUrl normalises it, while the rest of the
        // address comes back as it was given.
        QTest::newRow("scheme in capitals") << "youtube" << "HTTPS://youtu.be/abc" << true << "https://youtu.be/abc";
        QTest::newRow("without its scheme") << "youtube" << "www.youtube.com/watch?v=abc" << false << "";
        QTest::newRow("blank") << "youtube" << "   " << false << "";
        QTest::newRow("a look-alike scheme") << "youtube" << "httpx://evil.example/x" << false << "";
        // The scheme has to be compared as a whole. This text begins with "http" and would pass a
        // prefix check, yet its scheme is "http-foo".
        QTest::newRow("a scheme that only starts with http") << "youtube" << "http-foo:run" << false << "";
        QTest::newRow("a local file") << "youtube" << "file:///etc/passwd" << false << "";
        QTest::newRow("script") << "youtube" << "javascript:alert(1)" << false << "";
        // Three slashes leave the host empty, so a correct scheme alone is not enough for the chip
        // to show.
        QTest::newRow("http without a host") << "youtube" << "http:///etc/passwd" << false << "";
        QTest::newRow("document with any text") << "document" << " Report.pdf " << true << "";
        // For a document the chip applies to any text that is not blank, but there is no link to
        // open, so a file address is never turned into one.
        QTest::newRow("document with a file address shows it as text") << "document" << "file:///etc/passwd" << true << "";
        QTest::newRow("document blank") << "document" << "" << false << "";
        // The type decides before the address does: neither a file name nor, in the next row, a
        // valid https address brings up a chip.
        QTest::newRow("scans have no chip") << "image" << "scan.jpg" << false << "";
        QTest::newRow("other sources have no chip") << "audio" << "https://example.com" << false << "";
    }

    void chip()
    {
        QFETCH(QString, type);
        QFETCH(QString, url);
        QFETCH(bool, applies);
        QFETCH(QString, opens);
        const Note note = sourced(type, url);
        QCOMPARE(noteSourceChipApplies(note), applies);
        const auto link = noteYoutubeLink(note);
        // A missing link is turned into an empty string to match the table's empty "opens".
        // Compared apart from the chip result because a document has a chip and no link.
        QCOMPARE(link ? link->toString() : QString(), opens);
    }

    void chipLabel()
    {
        const AppLocalizations &en = lookupAppLocalizations(QStringLiteral("en"));
        // A video's chip shows a fixed word and not its address, whereas a document's chip shows
        // its own text with the outer spaces removed.
        QCOMPARE(noteSourceChipLabel(en, sourced(QStringLiteral("youtube"), QStringLiteral("https://youtu.be/a"))), QStringLiteral("YouTube"));
        QCOMPARE(noteSourceChipLabel(en, sourced(QStringLiteral("document"), QStringLiteral("  Q3 report.pdf "))), QStringLiteral("Q3 report.pdf"));
    }

    void label_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label"); // empty: none
        QTest::addColumn<QString>("icon");

        QTest::newRow("youtube") << "en" << "youtube" << "YouTube" << "video";
        QTest::newRow("youtube my") << "my" << "youtube" << "YouTube" << "video";
        QTest::newRow("document") << "en" << "document" << "Document" << "document";
        QTest::newRow("document my") << "my" << "document" << "စာရွက်စာတမ်း" << "document";
        QTest::newRow("scan") << "en" << "image" << "Scan" << "scanner";
        QTest::newRow("scan my") << "my" << "image" << "စကင်ဖတ်ထားတာ" << "scanner";
        QTest::newRow("recording") << "en" << "audio" << "" << "";
        QTest::newRow("sample") << "en" << "welcome" << "" << "";
    }

    void label()
    {
        QFETCH(QString, language);
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QString, icon);
        // A scan's label does not depend on an address.
        const Note note = sourced(type, std::nullopt);
        // The three functions have to agree on a type: for "audio" the label does not apply, its
        // text is absent and its icon name is empty.
        QCOMPARE(noteSourceLabelApplies(note), !label.isEmpty());
        QCOMPARE(noteSourceLabelFor(lookupAppLocalizations(language), note).value_or(QString()), label);
        QCOMPARE(noteSourceIcon(note), icon);
    }
};

QTEST_GUILESS_MAIN(TestNoteSource)
#include "tst_note_source.moc"
