/*
 * Acts as a camera from memory: start() takes on the status in startsAs, feedFrame() keeps the
 * newest frame, and a requested still waits in m_pictureWaiting until it is answered, failed or
 * dropped by stop().
 */
#include "audio/fake_camera_source.h"

#include <QTimer>

namespace corvella {

void FakeCameraSource::start()
{
    ++starts;
    setStatus(startsAs);
}

void FakeCameraSource::stop()
{
    ++stops;
    m_pictureWaiting = false;
    setStatus(CameraStatus::starting);
}

void FakeCameraSource::takePicture()
{
    ++pictureRequests;
    m_pictureWaiting = true;
    // The zero timer puts the answer after this call; having this object as its context, it is
    // dropped if the camera is destroyed first.
    if (!holdPictures)
        QTimer::singleShot(0, this, [this] { answerPicture(); });
}

void FakeCameraSource::setStatus(CameraStatus status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged();
}

void FakeCameraSource::feedFrame(const QImage &frame)
{
    m_lastFrame = frame;
    if (m_status == CameraStatus::live)
        emit frameArrived(frame);
}

void FakeCameraSource::answerPicture()
{
    // One answer settles whatever is waiting: two requests in a row queue two timers, and the
    // second finds nothing to do.
    if (!m_pictureWaiting)
        return;
    m_pictureWaiting = false;
    if (m_lastFrame.isNull())
        emit pictureFailed(QStringLiteral("no frame yet"));
    else
        emit pictureTaken(m_lastFrame);
}

void FakeCameraSource::failPicture(const QString &reason)
{
    if (!m_pictureWaiting)
        return;
    m_pictureWaiting = false;
    emit pictureFailed(reason);
}

} // namespace corvella
