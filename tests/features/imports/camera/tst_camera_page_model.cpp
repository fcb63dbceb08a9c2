// The camera page's states over a camera the test drives: what the page shows as the camera opens, fails or
// goes away, the shutter, review and retake, and what the page hands over to whoever waits for its photo.

#include "audio/fake_camera_source.h"
#include "domain/imports/photo/photo_reader.h"
#include "features/imports/camera/camera_page_model.h"
#include "features/imports/photo_preview/camera_photo_request.h"
#include "features/imports/photo_preview/photo_picker.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace corvella;

Q_DECLARE_METATYPE(corvella::CameraStatus)

namespace {

QImage frame(const QColor &colour)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Answers every pick with the files it was given.
class ListedPicker : public PhotoPicker
{
public:
    QStringList paths;
    int picks = 0;
    QCoro::Task<QStringList> pick(PhotoSource, int) override
    {
        ++picks;
        co_return paths;
    }
};

// A page over a camera the test holds, and the request it answers.
struct OpenPage
{
    CameraPhotoRequest request;
    CameraPageModel model;
    FakeCameraSource *camera = nullptr;
    QList<CapturedPhotos> answers;

    explicit OpenPage(CameraStatus startsAs = CameraStatus::live)
    {
        auto source = std::make_unique<FakeCameraSource>();
        source->startsAs = startsAs;
        camera = source.get();
        QObject::connect(&request, &CameraPhotoRequest::answered, &request,
                         [this](const CapturedPhotos &photos) { answers.append(photos); });
        model.setRequest(&request);
        model.attach(std::move(source));
    }
};

} // namespace

class TestCameraPageModel : public QObject
{
    Q_OBJECT

private slots:
    void cameraStatusDecidesThePage_data()
    {
        QTest::addColumn<CameraStatus>("status");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("unavailable");
        QTest::addColumn<bool>("canTryAgain");
        QTest::newRow("no camera") << CameraStatus::noCamera << "noCamera" << true << false;
        QTest::newRow("refused") << CameraStatus::refused << "refused" << true << false;
        QTest::newRow("held by another program") << CameraStatus::busy << "busy" << true << true;
        QTest::newRow("failed") << CameraStatus::failed << "failed" << true << true;
        QTest::newRow("opening") << CameraStatus::starting << "starting" << false << false;
        QTest::newRow("live") << CameraStatus::live << "live" << false << false;
    }
    void cameraStatusDecidesThePage()
    {
        QFETCH(CameraStatus, status);
        QFETCH(QString, state);
        QFETCH(bool, unavailable);
        QFETCH(bool, canTryAgain);
        OpenPage page(status);
        QCOMPARE(page.camera->starts, 1);
        QCOMPARE(page.model.stateName(), state);
        QCOMPARE(page.model.unavailable(), unavailable);
        QCOMPARE(page.model.canTryAgain(), canTryAgain);
        // A page that cannot use the camera says why.
        QCOMPARE(!page.model.problemTitle().isEmpty(), unavailable);
        QCOMPARE(page.model.hint().isEmpty(), unavailable);
    }

    void shutterReviewAndRetake()
    {
        // GIVEN a live camera showing red, and a still that is held until the test answers it
        OpenPage page;
        page.camera->holdPictures = true;
        page.camera->feedFrame(frame(Qt::red));
        QCOMPARE(page.model.shownImage().pixelColor(5, 5), QColor(Qt::red));

        // WHEN the shutter is pressed THEN the page waits for the still, and a second press takes nothing more
        page.model.shutter();
        QCOMPARE(page.model.stateName(), QStringLiteral("capturing"));
        page.model.shutter();
        QCOMPARE(page.camera->pictureRequests, 1);

        // WHEN the still arrives THEN it is shown for review, and frames after it do not replace it
        page.camera->answerPicture();
        QCOMPARE(page.model.stateName(), QStringLiteral("review"));
        page.camera->feedFrame(frame(Qt::blue));
        QCOMPARE(page.model.shownImage().pixelColor(5, 5), QColor(Qt::red));

        // WHEN the user retakes THEN the live camera is back and shows the newest frames
        page.model.retake();
        QCOMPARE(page.model.stateName(), QStringLiteral("live"));
        page.camera->feedFrame(frame(Qt::green));
        QCOMPARE(page.model.shownImage().pixelColor(5, 5), QColor(Qt::green));
        QVERIFY(page.answers.isEmpty());
    }

    void failedStillLeavesTheCameraLive()
    {
        OpenPage page;
        page.camera->holdPictures = true;
        page.camera->feedFrame(frame(Qt::red));
        page.model.shutter();
        page.camera->failPicture(QStringLiteral("capture error"));
        QCOMPARE(page.model.stateName(), QStringLiteral("live"));
        QVERIFY(page.model.pictureFailed());
        QCOMPARE(page.model.problemTitle(), QStringLiteral("The photo couldn't be taken"));
        // The next shutter clears the failure.
        page.model.shutter();
        QVERIFY(!page.model.pictureFailed());
    }

    void stillUnderReviewOutlivesTheCamera()
    {
        OpenPage page;
        page.camera->feedFrame(frame(Qt::red));
        page.model.shutter();
        QTRY_COMPARE(page.model.stateName(), QStringLiteral("review"));
        // The camera is unplugged while the user looks at the still: the still can still be used.
        page.camera->setStatus(CameraStatus::noCamera);
        QCOMPARE(page.model.stateName(), QStringLiteral("review"));
        page.model.retake();
        QCOMPARE(page.model.stateName(), QStringLiteral("noCamera"));
    }

    void tryAgainOpensTheCameraAgain()
    {
        OpenPage page(CameraStatus::busy);
        page.camera->startsAs = CameraStatus::live;
        page.model.tryAgain();
        QCOMPARE(page.camera->starts, 2);
        QCOMPARE(page.model.stateName(), QStringLiteral("live"));
    }

    void usedStillIsAnsweredAsAJpegPage()
    {
        OpenPage page;
        page.camera->feedFrame(frame(Qt::red));
        page.model.shutter();
        QTRY_COMPARE(page.model.stateName(), QStringLiteral("review"));
        QSignalSpy closing(&page.model, &CameraPageModel::closeRequested);
        page.model.usePhoto();
        QTRY_COMPARE(page.answers.size(), 1);
        QCOMPARE(page.answers.first().size(), 1);
        const CapturedPhoto photo = page.answers.first().first();
        QCOMPARE(photo.mimeType, QStringLiteral("image/jpeg"));
        QCOMPARE(QImage::fromData(photo.bytes, "jpeg").size(), QSize(320, 240));
        QCOMPARE(closing.size(), 1);
        // The camera is let go with the page.
        QCOMPARE(page.camera->stops, 1);
    }

    void closingAnswersNothingOnce()
    {
        OpenPage page;
        page.model.close();
        page.model.close();
        QTRY_COMPARE(page.answers.size(), 1);
        QVERIFY(page.answers.first().isEmpty());
        QVERIFY(page.request.isAnswered());
    }

    void pageGoneWithoutAnAnswerAnswersNothing()
    {
        CameraPhotoRequest request;
        QSignalSpy answered(&request, &CameraPhotoRequest::answered);
        {
            CameraPageModel model;
            model.setRequest(&request);
            model.attach(std::make_unique<FakeCameraSource>());
        }
        QTRY_COMPARE(answered.size(), 1);
        QVERIFY(answered.first().first().value<CapturedPhotos>().isEmpty());
    }

    void fileInsteadOfTheCamera_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::addColumn<int>("pages");
        QTest::newRow("a photo file is picked") << true << 1;
        QTest::newRow("the dialog is cancelled") << false << 0;
    }
    void fileInsteadOfTheCamera()
    {
        QFETCH(bool, picked);
        QFETCH(int, pages);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("page.png"));
        QVERIFY(frame(Qt::white).save(path));
        ListedPicker picker;
        if (picked)
            picker.paths = {path};
        CameraPageModel::setFilePicker([&picker](QQmlEngine *) { return &picker; });
        OpenPage page(CameraStatus::noCamera);
        QSignalSpy closing(&page.model, &CameraPageModel::closeRequested);
        page.model.chooseFile();
        QTRY_VERIFY(!page.model.working());
        QCOMPARE(picker.picks, 1);
        QCOMPARE(closing.size(), picked ? 1 : 0);
        if (picked) {
            QTRY_COMPARE(page.answers.size(), 1);
            QCOMPARE(page.answers.first().size(), pages);
            QCOMPARE(page.answers.first().first().mimeType, QStringLiteral("image/png"));
        } else {
            // Still on the page, which can be used again.
            QCOMPARE(page.model.stateName(), QStringLiteral("noCamera"));
            QVERIFY(page.answers.isEmpty());
        }
        CameraPageModel::setFilePicker(nullptr);
    }

    void unreadableFileIsShownAndThePageStays()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("words.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        ListedPicker picker;
        picker.paths = {path};
        CameraPageModel::setFilePicker([&picker](QQmlEngine *) { return &picker; });
        OpenPage page(CameraStatus::noCamera);
        QSignalSpy failures(&page.model, &CameraPageModel::pickFailed);
        page.model.chooseFile();
        QTRY_COMPARE(failures.size(), 1);
        QCOMPARE(failures.first().first().toString(), QStringLiteral("This photo can't be read"));
        QVERIFY(!page.model.working());
        QVERIFY(page.answers.isEmpty());
        CameraPageModel::setFilePicker(nullptr);
    }
};

QTEST_MAIN(TestCameraPageModel)
#include "tst_camera_page_model.moc"
