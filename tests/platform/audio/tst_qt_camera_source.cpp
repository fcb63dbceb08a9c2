// The camera through Qt Multimedia: what a start reports where this machine has no camera, how a camera
// error's text is read, and that frames reaching its video sink come out as images, the newest only.

#include "media_framework_skip.h"
#include "audio/qt_camera_source.h"

#include <QCameraDevice>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

using namespace corvella;

Q_DECLARE_METATYPE(corvella::CameraStatus)

namespace {

// A frame in the framework's own form, of one colour.
QVideoFrame solidFrame(const QColor &colour)
{
    QVideoFrame frame(QVideoFrameFormat(QSize(64, 48), QVideoFrameFormat::Format_BGRA8888));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    for (int y = 0; y < 48; ++y) {
        auto *line = reinterpret_cast<quint32 *>(frame.bits(0) + y * frame.bytesPerLine(0));
        for (int x = 0; x < 64; ++x)
            line[x] = colour.rgba();
    }
    frame.unmap();
    return frame;
}

} // namespace

class TestQtCameraSource : public QObject
{
    Q_OBJECT

private slots:
    void errorTextsAreRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<CameraStatus>("status");
        QTest::newRow("device busy") << "Could not open device: Device or resource busy" << CameraStatus::busy;
        QTest::newRow("in use") << "The camera is in use by another application" << CameraStatus::busy;
        QTest::newRow("permission") << "Permission denied" << CameraStatus::refused;
        QTest::newRow("not authorized") << "Camera access not authorized" << CameraStatus::refused;
        QTest::newRow("anything else") << "Internal data stream error." << CameraStatus::failed;
    }
    void errorTextsAreRead()
    {
        QFETCH(QString, text);
        QFETCH(CameraStatus, status);
        QCOMPARE(cameraStatusForError(text), status);
    }

    void noCameraIsReported()
    {
        if (const QString reason = mediaFrameworkSkipReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        if (!QMediaDevices::videoInputs().isEmpty())
            QSKIP("This machine has a camera; the start without one cannot be seen here.");
        QtCameraSource camera;
        QSignalSpy changes(&camera, &CameraSource::statusChanged);
        camera.start();
        QVERIFY(camera.status() == CameraStatus::noCamera || camera.status() == CameraStatus::refused);
        QCOMPARE(changes.size(), 1);
        // A still cannot be taken, and says so later rather than during the call.
        QSignalSpy failures(&camera, &CameraSource::pictureFailed);
        camera.takePicture();
        QCOMPARE(failures.size(), 0);
        QTRY_COMPARE(failures.size(), 1);
        camera.stop();
        QCOMPARE(camera.status(), CameraStatus::starting);
    }

    void framesBecomeImagesNewestFirst()
    {
        if (const QString reason = mediaFrameworkSkipReason(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        QtCameraSource camera;
        QList<QColor> seen;
        connect(&camera, &CameraSource::frameArrived, this,
                [&seen](const QImage &image) { seen.append(image.pixelColor(10, 10)); });
        // Two frames before the loop turns: the second waits behind the first and is dropped.
        camera.viewfinderSink()->setVideoFrame(solidFrame(Qt::red));
        camera.viewfinderSink()->setVideoFrame(solidFrame(Qt::blue));
        QTRY_COMPARE(seen.size(), 1);
        QCOMPARE(seen.first(), QColor(Qt::red));
        camera.viewfinderSink()->setVideoFrame(solidFrame(Qt::green));
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen.last(), QColor(Qt::green));
    }
};

QTEST_MAIN(TestQtCameraSource)
#include "tst_qt_camera_source.moc"
