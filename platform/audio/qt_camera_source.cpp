/*
 * Runs the default camera, turns its frames into images and takes stills, with its condition kept
 * in one status. start() builds the capture session once and a camera for each run; stop() and
 * cameraFailed() drop the camera but keep the session. Frames enter takeFrame() on the framework's
 * thread and are queued to this object's thread, with the atomic m_framePending as the gate
 * between the two.
 */
#include "audio/qt_camera_source.h"

#include "audio/media_backend_check.h"
#include "logging/log.h"

#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QFileInfo>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace corvella {
namespace {

const QString kTag = QStringLiteral("camera");

// Where the system lists no camera but has video devices that this user may not open (Linux gives cameras to
// a group), the camera is there and access is what is missing.
bool unopenableVideoDevices()
{
#if defined(Q_OS_LINUX)
    // Device nodes are neither plain files nor directories, so QDir lists them only with the
    // System filter.
    const QFileInfoList devices = QDir(QStringLiteral("/dev")).entryInfoList({QStringLiteral("video*")}, QDir::System);
    for (const QFileInfo &device : devices)
        if (!device.isReadable())
            return true;
#endif
    return false;
}

} // namespace

// The text is matched in lower case and busy is tried first: "Device or resource busy" gives busy,
// "Permission denied" gives refused, and a text with words of both gives busy.
CameraStatus cameraStatusForError(const QString &text)
{
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("busy")) || lower.contains(QLatin1String("in use")))
        return CameraStatus::busy;
    if (lower.contains(QLatin1String("permission")) || lower.contains(QLatin1String("denied"))
        || lower.contains(QLatin1String("not authorized")) || lower.contains(QLatin1String("not permitted")))
        return CameraStatus::refused;
    return CameraStatus::failed;
}

QtCameraSource::QtCameraSource(QObject *parent)
    : CameraSource(parent)
{
}

QtCameraSource::~QtCameraSource()
{
    // The sink calls takeFrame() directly from another thread, so that connection is cut before
    // the members go.
    if (m_sink)
        QObject::disconnect(m_sink.get(), nullptr, this, nullptr);
    if (m_session)
        m_session->setCamera(nullptr);
}

void QtCameraSource::ensureSession()
{
    if (m_session)
        return;
    m_session = std::make_unique<QMediaCaptureSession>();
    m_capture = std::make_unique<QImageCapture>();
    m_session->setImageCapture(m_capture.get());
    m_session->setVideoSink(viewfinderSink());
    connect(m_capture.get(), &QImageCapture::imageCaptured, this,
            [this](int, const QImage &picture) { emit pictureTaken(picture); });
    connect(m_capture.get(), &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString &text) { emit pictureFailed(text); });
    m_devices = std::make_unique<QMediaDevices>();
    connect(m_devices.get(), &QMediaDevices::videoInputsChanged, this, [this] {
        // After a failure m_camera is empty, so a change in the device list opens a camera again;
        // while one is still held, start() returns early.
        if (m_wanted && m_status != CameraStatus::live)
            start();
    });
}

QVideoSink *QtCameraSource::viewfinderSink()
{
    if (!m_sink) {
        m_sink = std::make_unique<QVideoSink>();
        // Frames come on the framework's streaming thread; only the newest waits to be turned into an image.
        connect(m_sink.get(), &QVideoSink::videoFrameChanged, this,
                [this](const QVideoFrame &frame) { takeFrame(frame); }, Qt::DirectConnection);
    }
    return m_sink.get();
}

void QtCameraSource::takeFrame(const QVideoFrame &frame)
{
    // exchange() sets the flag and tells what it was, so a frame that comes while another waits is
    // dropped. Validity is tested first: an invalid frame that set the flag would leave it set,
    // with nothing queued to clear it.
    if (!frame.isValid() || m_framePending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this, frame] {
            const QImage image = frame.toImage();
            // Cleared once the image is made, even a null one, and before the signal, so the next
            // frame can queue while receivers work on this one.
            m_framePending = false;
            if (!image.isNull())
                emit frameArrived(image);
        },
        Qt::QueuedConnection);
}

void QtCameraSource::setStatus(CameraStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void QtCameraSource::cameraFailed(const QString &text)
{
    logLine(kTag, QStringLiteral("the camera failed: ") + text);
    if (m_session)
        m_session->setCamera(nullptr);
    if (m_camera)
        m_camera.release()->deleteLater(); // it is emitting
    // Set last, when m_camera is already empty, so that a receiver of statusChanged() that calls
    // start() gets a new camera.
    setStatus(cameraStatusForError(text));
}

void QtCameraSource::start()
{
    m_wanted = true;
    if (const QStringList missing = missingMediaElements(); !missing.isEmpty()) {
        logLine(kTag, QStringLiteral("the media framework lacks: ") + missing.join(QLatin1String(", ")));
        setStatus(CameraStatus::failed);
        return;
    }
    // Done before looking for a device, because the session's setup also watches the device list;
    // without it a camera plugged in later would go unnoticed.
    ensureSession();
    if (m_camera)
        return;
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        setStatus(unopenableVideoDevices() ? CameraStatus::refused : CameraStatus::noCamera);
        return;
    }
    setStatus(CameraStatus::starting);
    m_camera = std::make_unique<QCamera>(device);
    // Connected before the camera starts, so that an error or activation reported during start()
    // is not missed.
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString &text) { cameraFailed(text); });
    connect(m_camera.get(), &QCamera::activeChanged, this, [this](bool active) {
        if (active)
            setStatus(CameraStatus::live);
    });
    m_session->setCamera(m_camera.get());
    m_camera->start();
}

void QtCameraSource::stop()
{
    m_wanted = false;
    if (m_session)
        m_session->setCamera(nullptr);
    m_camera.reset();
    // starting is also the status at rest, the same as before the first start().
    setStatus(CameraStatus::starting);
}

// Emits from the event loop, so takePicture() has returned before its caller hears of the failure.
// The timer is bound to this object and does not fire once it is destroyed.
void QtCameraSource::failPictureLater(const QString &reason)
{
    QTimer::singleShot(0, this, [this, reason] { emit pictureFailed(reason); });
}

void QtCameraSource::takePicture()
{
    if (m_status != CameraStatus::live || !m_capture || !m_capture->isReadyForCapture()) {
        failPictureLater(QStringLiteral("the camera is not ready"));
        return;
    }
    // A negative id means that no capture began; otherwise the result comes through the signals
    // connected in ensureSession().
    if (m_capture->capture() < 0)
        failPictureLater(m_capture->errorString());
}

} // namespace corvella
