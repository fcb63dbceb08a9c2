#pragma once

#include "audio/camera_source.h"

namespace corvella {

// A camera that films nothing: a test says how it starts, feeds it frames and decides when a still arrives.
class FakeCameraSource : public CameraSource
{
    Q_OBJECT

public:
    using CameraSource::CameraSource;

    void start() override;
    void stop() override;
    // The still is the newest frame fed, answered on the next turn of the event loop, or held while
    // holdPictures is set until answerPicture or failPicture.
    void takePicture() override;
    CameraStatus status() const override { return m_status; }

    // What start() reports.
    CameraStatus startsAs = CameraStatus::live;
    bool holdPictures = false;
    int starts = 0;
    int stops = 0;
    int pictureRequests = 0;

    // Changes the status from outside, as a camera that is unplugged or taken by another program.
    void setStatus(CameraStatus status);
    void feedFrame(const QImage &frame);
    void answerPicture();
    void failPicture(const QString &reason);

private:
    CameraStatus m_status = CameraStatus::starting;
    QImage m_lastFrame;
    bool m_pictureWaiting = false;
};

} // namespace corvella
