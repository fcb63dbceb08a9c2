/*
 * Keeps the bytes of lent pages in one table under their ids and decodes them when QML asks for an
 * image. Lending and image requests may run on different threads, so the table is read and changed
 * under one mutex. A page stays until its last holder gives it back.
 */
#include "features/imports/photo_preview/photo_page_images.h"

#include <QHash>
#include <QMutex>
#include <QQmlEngine>

namespace corvella {
namespace {

const QString kProvider = QStringLiteral("photopages");

struct Lent
{
    QByteArray bytes;
    int holders = 0;
};

QMutex &lock()
{
    static QMutex mutex;
    return mutex;
}

QHash<QString, Lent> &pages()
{
    static QHash<QString, Lent> lent;
    return lent;
}

} // namespace

PhotoPageImages::PhotoPageImages()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage PhotoPageImages::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QByteArray bytes;
    {
        QMutexLocker locked(&lock());
        // The byte array shares its data, so this copy is cheap and the lock is released before
        // the slow decode.
        bytes = pages().value(id).bytes;
    }
    QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        // A page this machine cannot decode (HEIC) still gets a tile, which the backend reads.
        image = QImage(4, 3, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
    }
    if (requestedSize.isValid() && !requestedSize.isEmpty())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}

void PhotoPageImages::lend(const CapturedPhotos &photos)
{
    QMutexLocker locked(&lock());
    for (const CapturedPhoto &photo : photos) {
        Lent &entry = pages()[photo.id];
        entry.bytes = photo.bytes;
        ++entry.holders;
    }
}

void PhotoPageImages::giveBack(const CapturedPhotos &photos)
{
    QMutexLocker locked(&lock());
    for (const CapturedPhoto &photo : photos) {
        auto it = pages().find(photo.id);
        // A page lent by two previews goes from 2 holders to 1 and stays; the second return brings
        // 0 and erases it.
        if (it != pages().end() && --it->holders <= 0)
            pages().erase(it);
    }
}

void PhotoPageImages::installOn(QQmlEngine *engine)
{
    // The engine owns the provider from here on.
    if (engine && !engine->imageProvider(kProvider))
        engine->addImageProvider(kProvider, new PhotoPageImages);
}

QString PhotoPageImages::urlOf(const CapturedPhoto &photo)
{
    return QStringLiteral("image://%1/%2").arg(kProvider, photo.id);
}

} // namespace corvella
