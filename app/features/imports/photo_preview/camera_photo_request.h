#pragma once

#include "domain/imports/photo/captured_photo.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace corvella {

class Router;

// One wait for the camera page: the page pushed with this request hands over the photo taken or picked there,
// or nothing when it closes without one. The answer arrives on the next turn of the event loop, once the page
// has left the screen, so that whoever waits may push the next page.
class CameraPhotoRequest : public QObject
{
    Q_OBJECT

public:
    explicit CameraPhotoRequest(QObject *parent = nullptr);
    ~CameraPhotoRequest() override;

    // Pages are handed the id rather than the request: a page made again from its route's data after the
    // request has gone finds nothing instead of a dangling object.
    QString id() const { return m_id; }
    static CameraPhotoRequest *find(const QString &id);

    // Only the first answer counts.
    void answer(CapturedPhotos photos);
    bool isAnswered() const { return m_answered; }

    // Pushes the camera page with a request and waits for its answer; nothing when the page did not open.
    static QCoro::Task<CapturedPhotos> takePhoto(QPointer<Router> router);

signals:
    void answered(const corvella::CapturedPhotos &photos);

private:
    QString m_id;
    bool m_answered = false;
};

// The camera page's route.
inline constexpr char kCameraPageRoute[] = "/photo/camera";

} // namespace corvella
