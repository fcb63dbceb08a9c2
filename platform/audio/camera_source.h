#pragma once

#include <QImage>
#include <QObject>
#include <QString>

namespace corvella {

// Where a camera stands. A source starts as starting and answers one of the others once it has tried.
enum class CameraStatus {
    starting,
    // This computer offers no camera at all.
    noCamera,
    // There is a camera, but the system does not let the app use it.
    refused,
    // The camera is held by another program.
    busy,
    // Anything else that keeps the camera from starting, including a media framework that cannot drive one.
    failed,
    // Frames arrive and a picture can be taken.
    live,
};

// One camera, as the app needs it for photographing a page: a live picture to aim with, and one still at a
// time. Everything is announced on the thread that made the source.
class CameraSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~CameraSource() override;

    // Opens the system's default camera (again, after a failure); statusChanged follows.
    virtual void start() = 0;
    // Lets the camera go; the status becomes starting until the next start.
    virtual void stop() = 0;
    // Takes a still from the live camera: pictureTaken or pictureFailed follows, never during the call.
    virtual void takePicture() = 0;
    virtual CameraStatus status() const = 0;

Q_SIGNALS:
    void statusChanged();
    // The newest picture of the live camera. Frames that arrive while one is still being shown are dropped.
    void frameArrived(const QImage &frame);
    void pictureTaken(const QImage &picture);
    // Why the still could not be taken, for the log; the camera stays live.
    void pictureFailed(const QString &reason);
};

} // namespace corvella
