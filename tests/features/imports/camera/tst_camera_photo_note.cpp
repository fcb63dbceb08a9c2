// A page photographed on the camera page becomes a photo note: the still taken from the test's frames is
// read by the stand-in backend's text reader, refined, titled and saved.

#include "await_task.h"
#include "no_wait.h"
#include "audio/fake_camera_source.h"
#include "backend_fixture.h"
#include "core/api/api_client.h"
#include "core/api/import_api.h"
#include "core/api/note_text_api.h"
#include "core/l10n/current_app_locale.h"
#include "features/imports/camera/camera_page_model.h"
#include "features/imports/image_processing/image_pages.h"
#include "features/imports/image_processing/image_processing_run.h"
#include "features/imports/photo_preview/camera_photo_request.h"
#include "signed_in_client.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace corvella;
using namespace corvella::test;

namespace {

// The client takes its device id from a function that returns a task, so even this fixed id comes
// from a coroutine, though one that answers without suspending.
QCoro::Task<QString> cameraTestDeviceId()
{
    co_return QStringLiteral("device-camera-test");
}

// What a webcam sees of a printed line: dark words on a slightly grey page, a little noisy at the edges.
QImage printedLine(const QString &text)
{
    QImage image(1280, 720, QImage::Format_RGB32);
    image.fill(QColor(236, 234, 228));
    QPainter painter(&image);
    // The band covers rows 0 to 59, while the line of 72 pixel letters is centred near row 360,
    // half of 720, so the strip stays clear of the words.
    painter.fillRect(0, 0, 1280, 60, QColor(90, 90, 90));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(72);
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 20));
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

// The stand-in's server functions; notes are kept here instead of in a store.
class StandInPhotoNotes : public PhotoNoteBackend
{
public:
    // The two interfaces and the list are kept by reference and must outlive the run that uses
    // this backend, which is why the test declares them before the run.
    StandInPhotoNotes(QString userId, ImportApi &imports, NoteTextApi &texts, QList<Note> &created)
        : m_userId(std::move(userId))
        , m_imports(imports)
        , m_texts(texts)
        , m_created(created)
    {
    }
    std::optional<QString> userId() const override { return m_userId; }
    QCoro::Task<QList<ImagePage>> preparePages(CapturedPhotos photos) override { return preparePagesOffThread(std::move(photos)); }
    QCoro::Task<ImageBatchResult> readText(QString batchId, QString language, QList<ImagePage> pages) override
    {
        return m_imports.extractTextFromImages(batchId, language, pages);
    }
    QCoro::Task<RefineResult> refine(QString language, std::optional<QString> styleId, QString text) override
    {
        return m_texts.refine(language, styleId, text);
    }
    QCoro::Task<QString> title(QString text) override { return m_texts.generateTitle(text); }
    QCoro::Task<Note> createNote(Note note) override
    {
        // The id is set on a copy of the fields and a new note is built from them. This fixed id
        // is what the address checked at the end of the test is made from.
        NoteFields fields = note.fields();
        fields.id = QStringLiteral("camera-note");
        m_created.append(Note(fields));
        co_return m_created.last();
    }

private:
    QString m_userId;
    ImportApi &m_imports;
    NoteTextApi &m_texts;
    QList<Note> &m_created;
};

// Accepts the calls that follow a new note and does nothing, so the run can finish without further
// services.
class NoFollowUp : public NewPhotoNoteFollowUp
{
public:
    void markPhotoNote(QString) override {}
    void trackCreated() override {}
    void embed(QString, QString) override {}
};

} // namespace

class TestCameraPhotoNote : public QObject
{
    Q_OBJECT

private slots:
    void stillFromTheCameraBecomesAPhotoNote()
    {
        // Checked before the backend starts: without the reader no text would come back, and the
        // test would fail for a reason outside the code.
        if (QStandardPaths::findExecutable(QStringLiteral("tesseract")).isEmpty())
            QSKIP("The stand-in reads pages with tesseract (Debian tesseract-ocr), which this machine lacks.");
        setCurrentAppLocale(QStringLiteral("en"));
        BackendFixture backend;
        QVERIFY(backend.start());
        QString userId;
        // The user id goes in empty and is filled by signing in, so the check below stops the test
        // early if that did not work.
        auto client = signedInClient(backend, QStringLiteral("camera@example.com"), userId);
        QVERIFY(!userId.isEmpty());
        ApiClientOptions options;
        options.deviceId = cameraTestDeviceId;
        options.wait = noWait;
        ApiClient api(*client, options);
        ImportApi imports(api);
        NoteTextApi texts(api);

        // GIVEN the camera page over a camera that films a printed line
        CameraPhotoRequest request;
        // A spy records only what is emitted after it is built, so it watches the request before
        // the page can answer it.
        QSignalSpy answered(&request, &CameraPhotoRequest::answered);
        CameraPageModel page;
        page.setRequest(&request);
        auto source = std::make_unique<FakeCameraSource>();
        // The plain pointer is taken before ownership moves to the page, since the test still has
        // to feed a frame. It is valid only while the page keeps the source.
        FakeCameraSource *camera = source.get();
        page.attach(std::move(source));
        camera->feedFrame(printedLine(QStringLiteral("Water the garden tonight")));

        // WHEN the user takes the photo and uses it
        page.shutter();
        QTRY_COMPARE(page.stateName(), QStringLiteral("review"));
        page.usePhoto();
        QTRY_COMPARE(answered.size(), 1);
        // If the argument held another type, value() would give an empty list, which the size
        // check below catches.
        const CapturedPhotos photos = answered.first().first().value<CapturedPhotos>();
        QCOMPARE(photos.size(), 1);

        // THEN the photo's run ends in a note that holds the line
        QList<Note> created;
        ImageProcessingServices services{std::make_shared<StandInPhotoNotes>(userId, imports, texts, created),
                                         std::make_shared<NoFollowUp>()};
        ImageProcessingRun run(services, photos, QStringLiteral("ORIGINAL"), {});
        QSignalSpy leaving(&run, &ImageProcessingRun::leaveRequested);
        run.start();
        // Waiting for either end lets a failed run show at once instead of after the full two
        // minutes.
        QTRY_VERIFY_WITH_TIMEOUT(!leaving.isEmpty() || run.step() == ImageStep::error, 120'000);
        QCOMPARE(run.step(), ImageStep::completed);
        QCOMPARE(created.size(), 1);
        // One word is compared, without regard to case, because reading a picture may get other
        // letters wrong. On failure the text that was read is printed.
        QVERIFY2(created.first().originalText().contains(QStringLiteral("garden"), Qt::CaseInsensitive),
                 qPrintable(created.first().originalText()));
        QCOMPARE(leaving.first().first().toString(), QStringLiteral("/note/camera-note?fresh=1"));
    }
};

QTEST_MAIN(TestCameraPhotoNote)
#include "tst_camera_photo_note.moc"
