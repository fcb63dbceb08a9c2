/*
 * Turns captured photos into Base64 pages for sending, re-encoding only those the user has turned.
 * Any failure to decode or encode falls back to the photo's own bytes, so no page is dropped and
 * the order holds.
 */
#include "features/imports/image_processing/image_pages.h"

#include "domain/imports/photo/photo_reader.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTransform>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace corvella {
namespace {

ImagePage asItIs(const CapturedPhoto &photo)
{
    return {QString::fromLatin1(photo.bytes.toBase64()), photo.mimeType};
}

ImagePage turned(const CapturedPhoto &photo)
{
    QBuffer buffer;
    buffer.setData(photo.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the photo first, so the user's quarter turns are added to
    // an upright picture.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return asItIs(photo);
    // Three quarter turns make 270 degrees clockwise. RGB32 drops the alpha channel, which JPEG
    // cannot store.
    const QImage rotated = image.transformed(QTransform().rotate(90.0 * photo.quarterTurns)).convertToFormat(QImage::Format_RGB32);
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(kPhotoJpegQuality);
    if (rotated.isNull() || !writer.write(rotated))
        return asItIs(photo);
    return {QString::fromLatin1(jpeg.toBase64()), QStringLiteral("image/jpeg")};
}

} // namespace

QList<ImagePage> preparePages(const CapturedPhotos &photos)
{
    QList<ImagePage> pages;
    pages.reserve(photos.size());
    // Full circles count as unturned: 4 turns send the original bytes, 5 turns re-encode at one
    // quarter.
    for (const CapturedPhoto &photo : photos)
        pages.append(photo.quarterTurns % 4 == 0 ? asItIs(photo) : turned(photo));
    return pages;
}

QCoro::Task<QList<ImagePage>> preparePagesOffThread(CapturedPhotos photos)
{
    // The photos move into the lambda, so the worker owns its list and does not depend on the
    // caller.
    auto future = QtConcurrent::run([photos = std::move(photos)] { return preparePages(photos); });
    co_return co_await std::move(future);
}

} // namespace corvella
