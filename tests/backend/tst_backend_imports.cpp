/*
 * Sends documents and video links to a running backend over HTTP, then reads the resulting note
 * back through the notes endpoint, so that both the answer and what was stored are checked.
 * Functions ending in _data supply rows, and the slot of the same name runs once for each row. One
 * backend and one signed-in user serve the whole run, so notes pile up from row to row, and
 * refusals are therefore checked by comparing counts before and after. Some checks look straight
 * into the backend's data folder, which must therefore be on this machine.
 */
#include "backend_fixture.h"
#include "test_documents.h"

#include <QDir>
#include <QFile>
#include <QTest>

using corvella::test::BackendFixture;
using namespace corvella::test;

namespace {

const QString kPdf = QStringLiteral("application/pdf");
const QString kDocx = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document");
const QString kXlsx = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
const QString kPptx = QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation");

// Builds the JSON body that import-document takes. Base64 is plain ASCII, so fromLatin1 loses
// nothing, but it makes the file a third larger: 21 MiB of bytes travel as 28 MiB of text.
QJsonObject documentBody(const QByteArray &bytes, const QString &mimeType, const QString &fileName)
{
    return {{"fileBase64", QString::fromLatin1(bytes.toBase64())}, {"mimeType", mimeType}, {"fileName", fileName}};
}

} // namespace

// The stand-in's document and video imports: documents read by Debian's programs into a note, refusals by
// status, the work folder left empty, and video links checked without fetching anything.
class TestBackendImports : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the other slots, and a failure here skips them all. They need
    // both the started backend and the token.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_token = m_backend.signInWithCode(QStringLiteral("importer@example.com"));
        QVERIFY(!m_token.isEmpty());
    }

    void documentBecomesANote_data()
    {
        // Rows must stream their values in this column order and with these types, since QFETCH
        // looks a value up by name and type. QTest stores a streamed string literal as a QString,
        // so "text/plain" fits the mimeType column.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("totalPages");
        QTest::addColumn<bool>("truncated");
        // Checking the first and the last page shows that the reading did not stop early.
        QTest::newRow("three-page PDF") << pdfWithPages(3) << kPdf
                                        << QStringList{"Page 1 of the report", "Page 3 of the report"} << 3 << 3 << false;
        // Paragraphs are joined by one line break, and the ampersand must come back as a plain
        // character rather than an XML entity. Formats other than PDF count as a single page.
        QTest::newRow("Word") << docxWith({"First paragraph", "Second & last"}) << kDocx
                              << QStringList{"First paragraph\nSecond & last"} << 1 << 1 << false;
        // Slides are separated by a blank line, unlike paragraphs and cells. The single expected
        // string pins both their order and the separator.
        QTest::newRow("slides in their own order") << pptxWith({"Opening slide", "Closing slide"}) << kPptx
                                                   << QStringList{"Opening slide\n\nClosing slide"} << 1 << 1 << false;
        QTest::newRow("spreadsheet") << xlsxWith({"Budget", "Rent"}) << kXlsx << QStringList{"Budget\nRent"} << 1 << 1 << false;
        QTest::newRow("Markdown") << QByteArray("# Plan\n\n- ship it") << "text/markdown" << QStringList{"# Plan"} << 1 << 1 << false;
        QTest::newRow("Burmese text") << QString("မင်္ဂလာပါ").toUtf8() << "text/plain" << QStringList{"မင်္ဂလာပါ"} << 1 << 1 << false;
        QTest::newRow("table") << QByteArray("a,b\n1,2\n") << "text/csv" << QStringList{"a,b\n1,2"} << 1 << 1 << false;
    }
    void documentBecomesANote()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mimeType);
        QFETCH(QStringList, texts);
        QFETCH(int, pages);
        QFETCH(int, totalPages);
        QFETCH(bool, truncated);

        // The extension .x belongs to none of the formats, so the same name serves every row and
        // the declared type has to decide how the bytes are read. The title expected below is this
        // name without its extension.
        const auto reply = m_backend.requestJson("POST", "/functions/v1/import-document",
                                                 documentBody(bytes, mimeType, QStringLiteral("Quarterly report.x")), m_token);

        QCOMPARE(reply.status, 200);
        const QJsonObject answer = reply.object();
        QCOMPARE(answer.value("pages").toInt(), pages);
        QCOMPARE(answer.value("totalPages").toInt(), totalPages);
        QCOMPARE(answer.value("truncated").toBool(), truncated);
        const QJsonObject stored = storedNote(answer.value("noteId").toString());
        QCOMPARE(stored.value("source_type").toString(), QStringLiteral("document"));
        QCOMPARE(stored.value("title").toString(), QStringLiteral("Quarterly report"));
        for (const QString &text : texts)
            QVERIFY2(stored.value("original_text").toString().contains(text), qPrintable(stored.value("original_text").toString()));
        QCOMPARE(answer.value("note").toObject().value("id"), stored.value("id"));
        QVERIFY(workFolderIsEmpty());
    }

    void longPdfIsReadInPart()
    {
        const auto reply = m_backend.requestJson("POST", "/functions/v1/import-document",
                                                 documentBody(pdfWithPages(40), kPdf, QStringLiteral("book.pdf")), m_token);

        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().value("pages").toInt(), 30);
        QCOMPARE(reply.object().value("totalPages").toInt(), 40);
        QCOMPARE(reply.object().value("truncated"), QJsonValue(true));
        const QString text = storedNote(reply.object().value("noteId").toString()).value("original_text").toString();
        // Pages 30 and 31 lie on either side of the cut, so an error of one page in either
        // direction fails here.
        QVERIFY(text.contains("Page 30 of the report"));
        QVERIFY(!text.contains("Page 31 of the report"));
    }

    void badFileIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<int>("status");
        const QByteArray pdf = pdfWithPages(2);
        const QByteArray docx = docxWith({"Some words"});
        // The expected statuses fall into four groups: 400 for a damaged or empty file, 415 for
        // content that does not match its declared type or a type that is not taken, 422 for a
        // readable file with no text in it, and 413 for one that is too large.
        QTest::newRow("zero bytes") << QByteArray() << kPdf << 400;
        QTest::newRow("truncated PDF") << pdf.left(pdf.size() / 2) << kPdf << 400;
        QTest::newRow("truncated Word") << docx.left(docx.size() / 2) << kDocx << 400;
        QTest::newRow("Word part that is not XML")
            << storedZip({{"word/document.xml", "<w:document><w:body>"}}) << kDocx << 400;
        // The length is given because the literal contains zero bytes, at the first of which
        // QByteArray would otherwise stop.
        QTest::newRow("PNG named .pdf") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << kPdf << 415;
        QTest::newRow("Word that is no zip") << QByteArray("just some text") << kDocx << 415;
        // A spreadsheet is a valid zip as well, so this row passes only if the server looks beyond
        // the archive format to what is inside.
        QTest::newRow("spreadsheet named .docx") << xlsxWith({"x"}) << kDocx << 415;
        QTest::newRow("text that is not UTF-8") << QByteArray("\xff\xfe\x00\x41", 4) << "text/plain" << 415;
        QTest::newRow("other type") << QByteArray("GIF89a") << "image/gif" << 415;
        QTest::newRow("only white space") << QByteArray(" \n\t ") << "text/plain" << 422;
        QTest::newRow("PDF without text") << pdfWithPages(0) << kPdf << 422;
        QTest::newRow("above the limit") << QByteArray(21 * 1024 * 1024, 'a') << "text/plain" << 413;
        // The part holds nothing but 40 MiB of spaces, which is neither valid XML (400) nor text
        // (422). Expecting 413 means that size has to be judged before content.
        QTest::newRow("part that unpacks too large")
            << storedZip({{"word/document.xml", QByteArray(40 * 1024 * 1024, ' ')}}, true) << kDocx << 413;
    }
    void badFileIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, mimeType);
        QFETCH(int, status);
        // Earlier rows and slots leave notes behind for the same user, so only the difference
        // counts, not an absolute number.
        const int notesBefore = noteCount();

        const auto reply = m_backend.requestJson("POST", "/functions/v1/import-document",
                                                 documentBody(bytes, mimeType, QStringLiteral("file.bin")), m_token);

        QCOMPARE(reply.status, status);
        QVERIFY(!reply.object().value("error").toString().isEmpty());
        QCOMPARE(noteCount(), notesBefore);
        QVERIFY(workFolderIsEmpty());
    }

    void fileNameNamesNoFile()
    {
        // GIVEN a name that would escape the work folder or run a command if it were used as either
        const QString name = QStringLiteral("../../escaped; touch hacked $(id).txt");

        const auto reply = m_backend.requestJson("POST", "/functions/v1/import-document",
                                                 documentBody("plain words", "text/plain", name), m_token);

        QCOMPARE(reply.status, 200);
        QVERIFY(workFolderIsEmpty());
        const QDir data(m_backend.dataDir());
        // From the document-imports folder, two steps up lead to the parent of the data folder,
        // which is where a file written under the given name would land.
        QVERIFY(!QFile::exists(data.filePath("../escaped; touch hacked $(id).txt")));
        // A shell would split the name at the semicolon and run touch, creating "hacked" in its
        // working directory. Both likely ones are checked: the data folder here and the test's own
        // directory next.
        QVERIFY(!QFile::exists(data.filePath("hacked")));
        QVERIFY(!QFile::exists(QDir::current().filePath("hacked")));
    }

    void videoLink_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("status");
        // Captions exist for the first id only.
        QTest::newRow("bare id") << "cap1234567A" << 200;
        QTest::newRow("watch link") << "https://www.youtube.com/watch?v=cap1234567A" << 200;
        // The id has to be found by parameter name, since v is not the first one in the query.
        QTest::newRow("v after other parameters") << "https://m.youtube.com/watch?feature=share&v=cap1234567A" << 200;
        QTest::newRow("short link") << "http://youtu.be/cap1234567A" << 200;
        QTest::newRow("shorts") << "https://youtube.com/shorts/cap1234567A" << 200;
        // This id has the right length but no caption file, which gives 503. The next row's file
        // exists but is empty, which gives 404.
        QTest::newRow("no captions anywhere") << "https://youtu.be/nocaptions1" << 503;
        QTest::newRow("empty captions") << "emptycapts1" << 404;
        // In this row and the next two the site's name appears in the query, as the start of a
        // longer host name and as user info before the @. Only the real host may decide, so all
        // three are refused.
        QTest::newRow("another host naming the site")
            << "https://attacker.example/?x=youtube.com/watch?v=cap1234567A" << 400;
        QTest::newRow("lookalike host") << "https://youtube.com.attacker.example/watch?v=cap1234567A" << 400;
        QTest::newRow("user info before the host") << "https://youtube.com@attacker.example/watch?v=cap1234567A" << 400;
        QTest::newRow("other scheme") << "ftp://youtube.com/watch?v=cap1234567A" << 400;
        QTest::newRow("playlist") << "https://www.youtube.com/playlist?list=PL1" << 400;
        QTest::newRow("10-character id") << "cap1234567" << 400;
        // This text is exactly 11 characters long, like a real id, so a length check alone would
        // let it through; the characters have to be checked too.
        QTest::newRow("id that walks out of the folder") << "../../x/abc" << 400;
        QTest::newRow("sentence") << "have a look at this" << 400;
    }
    void videoLink()
    {
        QFETCH(QString, link);
        QFETCH(int, status);
        // The backend looks for captions in this folder under its data directory, one text file
        // named after each id. The files are written again for every row, and WriteOnly truncates
        // them, so repeating this changes nothing.
        const QDir captions(QDir(m_backend.dataDir()).filePath("youtube"));
        QVERIFY(captions.mkpath("."));
        QFile file(captions.filePath("cap1234567A.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("so today we talk about rivers and how they carve valleys");
        // Closing flushes the buffered text to disk, which must happen before the request makes
        // the backend read the file.
        file.close();
        QFile empty(captions.filePath("emptycapts1.txt"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();

        const auto reply = m_backend.requestJson("POST", "/functions/v1/import-youtube", QJsonObject{{"videoUrl", link}}, m_token);

        QCOMPARE(reply.status, status);
        if (status == 503) {
            // The whole object is compared, so an additional key would fail too. The extra
            // parentheses keep the macro from taking the commas inside the braces as argument
            // separators.
            QCOMPARE(reply.object(), (QJsonObject{{"error", "video service unreachable"}, {"code", "unavailable"}}));
        } else if (status == 200) {
            const QJsonObject stored = storedNote(reply.object().value("noteId").toString());
            QCOMPARE(stored.value("source_type").toString(), QStringLiteral("youtube"));
            // Whatever form the link had, the stored address is the same watch link: the bare id
            // and the youtu.be link both end up as this one.
            QCOMPARE(stored.value("source_url").toString(), QStringLiteral("https://www.youtube.com/watch?v=cap1234567A"));
            QVERIFY(stored.value("original_text").toString().contains("rivers"));
            // A video becomes a note to be summarised, as the import screen promises.
            QCOMPARE(stored.value("transcription_mode").toString(), QStringLiteral("summary"));
        }
    }

private:
    // Reads one note back as the signed-in user. Unless exactly one row matches, the result is an
    // empty object, whose fields read as empty strings, so the caller's comparisons fail instead
    // of the helper.
    QJsonObject storedNote(const QString &noteId)
    {
        const auto reply = m_backend.request("GET", "/rest/v1/notes?select=*&id=eq." + noteId, {}, m_token);
        const QJsonArray rows = reply.array();
        return rows.size() == 1 ? rows.first().toObject() : QJsonObject();
    }

    int noteCount()
    {
        return int(m_backend.request("GET", "/rest/v1/notes?select=id", {}, m_token).array().size());
    }

    // A folder that does not exist counts as empty, so the check also holds when no import has
    // created it yet. Hidden files are included so that leftovers with a leading dot are noticed.
    bool workFolderIsEmpty() const
    {
        const QDir work(QDir(m_backend.dataDir()).filePath("document-imports"));
        return !work.exists() || work.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty();
    }

    BackendFixture m_backend;
    QString m_token;
};

// The test class is defined in this .cpp, so the moc output has to be included after it for the
// Q_OBJECT code to be built.
QTEST_MAIN(TestBackendImports)
#include "tst_backend_imports.moc"
