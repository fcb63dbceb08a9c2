/*
 * Turns a picked picture file into a small JPEG for upload. The file is checked, decoded at
 * reduced size, flattened onto white if it has transparency and encoded, all in a worker, while
 * the coroutine waits for the bytes.
 */
#include "domain/profile/state/profile_photo.h"

#include "core/errors/error_kinds.h"
#include "core/files/off_loop.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <QCoroFuture>

namespace corvella {

namespace {

QByteArray scaledPhotoJpeg(const QString &localPath)
{
    const QFileInfo file(localPath);
    if (!file.isFile())
        throw FormatError(QStringLiteral("profile photo: the file is gone"));
    // Checked before any decoding; the limit is 30 * 1024 * 1024 = 31457280 bytes, and a file of
    // exactly that size passes.
    if (file.size() > kProfilePhotoMaxBytes)
        throw FormatError(QStringLiteral("profile photo: the file is larger than 30 MB"));
    QImageReader reader(localPath);
    reader.setAutoTransform(true);
    // Decoded at the size it is shown, so a large camera picture never lands in memory whole.
    const QSize size = reader.size();
    // A 4000 by 3000 picture is decoded at 512 by 384, while one of 300 by 200 keeps its size, as
    // nothing is enlarged.
    if (size.isValid() && (size.width() > kProfilePhotoSide || size.height() > kProfilePhotoSide))
        reader.setScaledSize(size.scaled(kProfilePhotoSide, kProfilePhotoSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        throw FormatError(QStringLiteral("profile photo: not a picture (%1)").arg(reader.errorString()));
    // Covers pictures whose size the reader could not tell before decoding.
    if (image.width() > kProfilePhotoSide || image.height() > kProfilePhotoSide)
        image = image.scaled(kProfilePhotoSide, kProfilePhotoSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // JPEG has no transparency: a transparent PNG gets a white ground rather than black.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(80);
    if (!writer.write(image))
        throw FormatError(QStringLiteral("profile photo: %1").arg(writer.errorString()));
    return bytes;
}

} // namespace

QCoro::Task<QByteArray> profilePhotoJpeg(QString localPath)
{
    // The path is captured by value, so the worker shares no string with the coroutine.
    QFuture<QByteArray> scaling = runOffLoop([localPath] { return scaledPhotoJpeg(localPath); });
    QByteArray jpeg = co_await scaling;
    co_return jpeg;
}

QString profilePhotoObjectPath(const QString &userId)
{
    return userId + QStringLiteral("/avatar.jpg");
}

} // namespace corvella
