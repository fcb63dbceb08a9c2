#pragma once

#include "audio/camera_source.h"

#include <atomic>
#include <memory>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QMediaDevices;
class QVideoFrame;
class QVideoSink;

namespace corvella {

// The system's default camera through Qt Multimedia: its frames come to a video sink of ours and are turned
// into images one at a time, and stills are taken with an image capture of the same session. A camera that
// is plugged in while none was found is opened then.
class QtCameraSource : public CameraSource
{
    Q_OBJECT

public:
    explicit QtCameraSource(QObject *parent = nullptr);
    ~QtCameraSource() override;

    void start() override;
    void stop() override;
    void takePicture() override;
    CameraStatus status() const override { return m_status; }

    // Where the camera's frames arrive; tests hand it frames of their own.
    QVideoSink *viewfinderSink();

private:
    void ensureSession();
    void setStatus(CameraStatus status);
    // Called on the thread that delivers the frame.
    void takeFrame(const QVideoFrame &frame);
    void cameraFailed(const QString &text);
    void failPictureLater(const QString &reason);

    std::unique_ptr<QMediaDevices> m_devices;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QImageCapture> m_capture;
    std::unique_ptr<QCamera> m_camera;
    std::atomic_bool m_framePending{false};
    CameraStatus m_status = CameraStatus::starting;
    // Asked to run: a camera that appears later is opened.
    bool m_wanted = false;
};

// The status a camera error's text stands for: the program holding the device, the system refusing access,
// or any other failure.
CameraStatus cameraStatusForError(const QString &text);

} // namespace corvella
