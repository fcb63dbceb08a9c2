#pragma once

#include "domain/imports/photo/captured_photo.h"

#include <QQuickImageProvider>

namespace corvella {

// Serves the pages of open previews to their Image items as "image://photopages/<page id>". Pages are lent
// while a preview holds them and handed back when it lets them go; the provider decodes on the image thread.
class PhotoPageImages : public QQuickImageProvider
{
public:
    PhotoPageImages();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

    static void lend(const CapturedPhotos &photos);
    static void giveBack(const CapturedPhotos &photos);
    // Adds the provider to the engine once.
    static void installOn(QQmlEngine *engine);
    static QString urlOf(const CapturedPhoto &photo);
};

} // namespace corvella
