/*
 * Reports failure through signals, not exceptions: start() logs the reason and ends in the failed
 * status, and stop() goes back to starting.
 */
#include "audio/unavailable_camera.h"

#include "logging/log.h"

#include <QTimer>

namespace corvella {

UnavailableCamera::UnavailableCamera(QString reason, QObject *parent)
    : CameraSource(parent)
    , m_reason(std::move(reason))
{
}

void UnavailableCamera::start()
{
    logLine(QStringLiteral("Media"), QStringLiteral("the camera is unavailable: ") + m_reason);
    m_status = CameraStatus::failed;
    emit statusChanged();
}

void UnavailableCamera::stop()
{
    m_status = CameraStatus::starting;
    emit statusChanged();
}

void UnavailableCamera::takePicture()
{
    // Queued to the event loop, so pictureFailed arrives after takePicture() has returned.
    QTimer::singleShot(0, this, [this] { emit pictureFailed(QStringLiteral("the camera is unavailable")); });
}

} // namespace corvella
