/*
 * Drives the document and YouTube import screen states against a backend started by the fixture,
 * recording the retry pauses instead of sleeping through them. Setup runs once and builds a chain:
 * backend, signed-in client, ApiClient, then ImportApi. Each test hands a screen state lambdas
 * that call the shared m_api, and targets that append to a local list. It then awaits importNow()
 * and compares what was opened, the error and the noted pauses. The pauses are shared by the
 * tests, so they are emptied before each one.
 */
#include "await_task.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/import_api.h"
#include "core/l10n/current_app_locale.h"
#include "features/imports/document/document_import_state.h"
#include "features/imports/import_entry.h"
#include "features/imports/youtube/youtube_import_state.h"
#include "signed_in_client.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

QCoro::Task<QString> captureDeviceId()
{
    co_return QStringLiteral("device-capture-test");
}

// A PDF of the given pages, each with the line "Page N".
bool writePdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    // At 72 dots per inch one drawing unit is one PDF point, so (60, 80) lies near the top left
    // corner of the page.
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The painter starts on a first page of its own, so a break is due only from page 2 on:
        // three pages take two breaks.
        if (page > 1)
            writer.newPage();
        painter.drawText(60, 80, QStringLiteral("Page %1").arg(page));
    }
    // If the painter could not start, for instance because the path is not writable, end() returns
    // false and the caller's QVERIFY stops the test.
    return painter.end();
}

} // namespace

// The import screens against the stand-in backend, through the app's server-function client with its retries.
class TestCaptureStandIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        setCurrentAppLocale(QStringLiteral("en"));
        m_client = signedInClient(m_backend, QStringLiteral("capture@example.com"), m_userId);
        QVERIFY(!m_userId.isEmpty());
        ApiClientOptions options;
        options.deviceId = captureDeviceId;
        // The retries' pauses are noted instead of waited for.
        options.wait = [this](std::chrono::milliseconds pause) -> QCoro::Task<void> {
            m_pauses << int(pause.count());
            co_return;
        };
        // Each step dereferences the object built before it, so the order client, ApiClient,
        // ImportApi must stay.
        m_apiClient = std::make_unique<ApiClient>(*m_client, options);
        m_api = std::make_unique<ImportApi>(*m_apiClient);
    }

    void init() { m_pauses.clear(); }

    void pdfOpensItsNote_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("query");
        QTest::newRow("three pages") << 3 << "?fresh=1";
        // Counts appear in the location only when some pages were left out: 30 of 40 here, while
        // the three-page file is read whole and ends at fresh=1.
        QTest::newRow("forty pages, read in part") << 40 << "?fresh=1&importedPages=30&totalPages=40";
    }
    void pdfOpensItsNote()
    {
        QFETCH(int, pages);
        QFETCH(QString, query);
        // The page count is part of the name, so the rows write separate files into the shared
        // folder.
        const QString path = m_files.filePath(QStringLiteral("report-%1.pdf").arg(pages));
        QVERIFY(writePdf(path, pages));
        QStringList opened;
        DocumentImportScreenState state;
        state.setProperty("filePath", path);
        state.attach({
            {},
            [this](QString base64, QString name, QString mimeType) { return m_api->importDocument(base64, name, mimeType); },
            [&opened] {
                ImportScreenTargets targets;
                targets.openNote = [&opened](const QString &id, const QJsonObject &row, std::optional<int> imported,
                                             std::optional<int> total) {
                    // QCOMPARE returns from this lambda alone. On a mismatch nothing is appended,
                    // so the size check after the await fails too.
                    QCOMPARE(row.value("id").toString(), id);
                    opened << importedNoteLocation(id, imported, total);
                };
                return targets;
            },
            {},
            {},
        });

        awaitTask(state.importNow());

        QVERIFY2(!state.hasError(), qPrintable(state.errorTitle()));
        QCOMPARE(opened.size(), 1);
        // The backend chooses the note id, so only the end of the location can be compared.
        QVERIFY2(opened.first().endsWith(query), qPrintable(opened.first()));
    }

    void videoImport_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("captions");
        QTest::addColumn<QString>("errorTitle");
        QTest::addColumn<QList<int>>("pauses");
        QTest::newRow("captions on disk make the note") << "capti0n5ABC" << true << QString() << QList<int>{};
        // Three attempts leave two gaps, hence two pauses, the second double the first: 2000 ms,
        // then 4000 ms.
        QTest::newRow("no captions: unavailable after three attempts")
            << "n0capti0nsX" << false << "The service isn't available right now" << QList<int>{2000, 4000};
    }
    void videoImport()
    {
        QFETCH(QString, id);
        QFETCH(bool, captions);
        QFETCH(QString, errorTitle);
        QFETCH(QList<int>, pauses);
        if (captions)
            QVERIFY(m_backend.storeVideoCaptions(id, "welcome to a talk about tides"));
        QStringList opened;
        YouTubeImportScreenState state;
        state.attach({
            [this](QString link) { return m_api->importYouTube(link); },
            [&opened] {
                ImportScreenTargets targets;
                targets.openNote = [&opened](const QString &noteId, const QJsonObject &, std::optional<int>, std::optional<int>) {
                    opened << noteId;
                };
                return targets;
            },
            {},
            {},
            {},
        });
        state.setText(QStringLiteral("https://youtu.be/") + id);

        awaitTask(state.importNow());

        QCOMPARE(opened.size(), captions ? 1 : 0);
        QCOMPARE(state.error() ? state.error()->title : QString(), errorTitle);
        // Checked on success too: an empty list shows that no retry was needed.
        QCOMPARE(m_pauses, pauses);
    }

private:
    // Members are destroyed in reverse order of declaration, so the API objects go before the
    // client and the backend goes after all of them. Keep this order when adding a member.
    BackendFixture m_backend;
    std::unique_ptr<BackendClient> m_client;
    std::unique_ptr<ApiClient> m_apiClient;
    std::unique_ptr<ImportApi> m_api;
    QString m_userId;
    QList<int> m_pauses;
    QTemporaryDir m_files;
};

// Drawing text into the PDF needs fonts, and so a QGuiApplication; the guiless main would not do.
QTEST_MAIN(TestCaptureStandIn)
#include "tst_capture_standin.moc"
