/*
 * Lets a coroutine push the camera page and wait for its photos. A request stays in a shared table
 * under its id for as long as it lives, so the page can find it by that id and answer it.
 */
#include "features/imports/photo_preview/camera_photo_request.h"

#include "router/router.h"

#include <QHash>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace corvella {
namespace {

QHash<QString, CameraPhotoRequest *> &openRequests()
{
    static QHash<QString, CameraPhotoRequest *> requests;
    return requests;
}

} // namespace

CameraPhotoRequest::CameraPhotoRequest(QObject *parent)
    : QObject(parent)
{
    // The counter only goes up, so a later request never takes over an older id: camera-1, then
    // camera-2.
    static quint64 made = 0;
    m_id = QStringLiteral("camera-%1").arg(++made);
    openRequests().insert(m_id, this);
}

CameraPhotoRequest::~CameraPhotoRequest()
{
    openRequests().remove(m_id);
}

CameraPhotoRequest *CameraPhotoRequest::find(const QString &id)
{
    return openRequests().value(id, nullptr);
}

void CameraPhotoRequest::answer(CapturedPhotos photos)
{
    if (m_answered)
        return;
    m_answered = true;
    // The timer is bound to this request, so one destroyed before the next turn emits nothing.
    QTimer::singleShot(0, this, [this, photos = std::move(photos)] { emit answered(photos); });
}

QCoro::Task<CapturedPhotos> CameraPhotoRequest::takePhoto(QPointer<Router> router)
{
    if (!router)
        co_return CapturedPhotos();
    // Ours until the answer came: the page only points at it.
    auto request = std::make_unique<CameraPhotoRequest>();
    router->push(QString::fromLatin1(kCameraPageRoute),
                 QVariantMap{{QStringLiteral("request"), request->id()}});
    // A push that was redirected shows no camera page, which would never answer.
    if (!router || router->location() != QLatin1String(kCameraPageRoute))
        co_return CapturedPhotos();
    const CapturedPhotos photos = co_await qCoro(request.get(), &CameraPhotoRequest::answered);
    co_return photos;
}

} // namespace corvella
