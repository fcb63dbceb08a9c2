#pragma once

#include "audio/camera_source.h"

namespace corvella {

// Stands in for the camera where the media module cannot be loaded: every start fails, and the reason goes to
// the log once per start.
class UnavailableCamera : public CameraSource
{
    Q_OBJECT

public:
    explicit UnavailableCamera(QString reason, QObject *parent = nullptr);

    void start() override;
    void stop() override;
    void takePicture() override;
    CameraStatus status() const override { return m_status; }

private:
    QString m_reason;
    CameraStatus m_status = CameraStatus::starting;
};

} // namespace corvella
