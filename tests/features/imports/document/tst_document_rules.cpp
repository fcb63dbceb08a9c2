/*
 * Checks the plain functions behind document import: the extension and type taken from a file
 * name, the list offered to the picker, and the text for a file size. The name tables run both
 * lookups on the same name, so a row can show an extension that is recognised but has no accepted
 * type. No screen, file or backend is involved, which is why the functions can be called directly.
 */
#include "features/imports/document/document_rules.h"

#include <QTest>

using namespace corvella;

class TestDocumentRules : public QObject
{
    Q_OBJECT

private slots:
    void extensionAndType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("mime");
        QTest::newRow("capitals are a PDF") << "REPORT.PDF" << "PDF" << "application/pdf";
        QTest::newRow("capital spreadsheet")
            << "Budget.XLSX" << "XLSX" << "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
        QTest::newRow("no extension") << "notes" << QString() << QString();
        // A leading dot does not start an extension, whereas ".plan.md" below has a second dot and
        // gives "md".
        QTest::newRow("hidden file is not Markdown") << ".md" << QString() << QString();
        QTest::newRow("trailing dot") << "report." << QString() << QString();
        QTest::newRow("last dot counts") << "draft.v2.docx" << "docx"
                                         << "application/vnd.openxmlformats-officedocument.wordprocessingml.document";
        QTest::newRow("hidden file with a type") << ".plan.md" << "md" << "text/markdown";
        QTest::newRow("slides") << "deck.pptx" << "pptx"
                                << "application/vnd.openxmlformats-officedocument.presentationml.presentation";
        QTest::newRow("plain text") << "a.txt" << "txt" << "text/plain";
        QTest::newRow("table") << "a.csv" << "csv" << "text/csv";
        // The extension is still reported although the type is empty: the two lookups answer
        // separately, and the missing type is what refuses the file.
        QTest::newRow("older Word is refused") << "old.doc" << "doc" << QString();
        QTest::newRow("older Excel is refused") << "old.xls" << "xls" << QString();
        QTest::newRow("picture is refused") << "scan.png" << "png" << QString();
    }
    void extensionAndType()
    {
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, mime);
        QCOMPARE(documentExtension(name).value_or(QString()), extension);
        // A null and an empty string compare as equal, so the line above cannot tell "no
        // extension" from an empty one. This check demands that there is no value at all.
        QCOMPARE(documentExtension(name).has_value(), !extension.isNull());
        QCOMPARE(documentMimeType(name).value_or(QString()), mime);
    }

    void pickerOffersTheTableInOrder()
    {
        QCOMPARE(documentExtensions(), (QStringList{"pdf", "docx", "xlsx", "pptx", "txt", "md", "csv"}));
    }

    void formatBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0 B";
        QTest::newRow("just under a kibibyte") << qint64(1023) << "1023 B";
        QTest::newRow("a kibibyte") << qint64(1024) << "1 KB";
        QTest::newRow("rounds to whole kibibytes") << qint64(1500) << "1 KB";
        // 1048575 / 1024 is about 1023.999, which rounds up to 1024. The unit is chosen from the
        // bytes before rounding, so it stays KB.
        QTest::newRow("just under a mebibyte") << qint64(1048575) << "1024 KB";
        QTest::newRow("a mebibyte") << qint64(1048576) << "1.0 MB";
        // 524288 is half of 1048576, so the sum is exactly 5.5 mebibytes.
        QTest::newRow("one decimal") << qint64(5 * 1048576 + 524288) << "5.5 MB";
    }
    void formatBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(formatDocumentBytes(bytes), text);
    }
};

QTEST_GUILESS_MAIN(TestDocumentRules)
#include "tst_document_rules.moc"
