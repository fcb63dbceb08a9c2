/*
 * Feeds a table of failures to NoteDocumentWriter::errorText and pins which of them give the
 * general sentence and which give the same text as friendlyErrorMessage. Each row carries a ready
 * exception pointer, so no request is made. The locale is set to English before the first row
 * because the general sentence is compared word for word.
 */
#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/current_app_locale.h"
#include "features/chat/note_document_writer.h"

#include <QTest>

#include <stdexcept>

using namespace corvella;

Q_DECLARE_METATYPE(std::exception_ptr)

class TstNoteDocumentWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setCurrentAppLocale(QStringLiteral("en")); }
    void cleanupTestCase() { setCurrentAppLocale(std::nullopt); }

    void aRefusedDraftSaysWhatWentWrong_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<bool>("general");
        const auto refused = [](int status) {
            return std::make_exception_ptr(FunctionError(FunctionError::Kind::http, status, QVariant(), std::nullopt));
        };
        // A plain range check on 4xx would not pass this table: 400, 403 and 499 take the general
        // sentence, while 429 lies between them and keeps its own text.
        QTest::newRow("400") << refused(400) << true;
        QTest::newRow("403") << refused(403) << true;
        QTest::newRow("499") << refused(499) << true;
        QTest::newRow("429 is the busy text") << refused(429) << false;
        QTest::newRow("503 is the friendly text") << refused(503) << false;
        QTest::newRow("no reply") << std::make_exception_ptr(FunctionError(FunctionError::Kind::fetch, 0, QStringLiteral("refused"), std::nullopt))
                                  << false;
        QTest::newRow("another failure") << std::make_exception_ptr(std::runtime_error("boom")) << false;
    }

    void aRefusedDraftSaysWhatWentWrong()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(bool, general);
        const QString text = NoteDocumentWriter::errorText(error);
        if (general)
            QCOMPARE(text, QStringLiteral("Something went wrong. Please try again."));
        else
            QCOMPARE(text, friendlyErrorMessage(error));
        // The friendly rows compare two computed texts, which would also match if both came back
        // empty.
        QVERIFY(!text.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstNoteDocumentWriter)
#include "tst_note_document_writer.moc"
