#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace corvella {

// The largest picture file taken as a profile photo, and the square it is scaled to fit.
inline constexpr qint64 kProfilePhotoMaxBytes = 30LL * 1024 * 1024;
inline constexpr int kProfilePhotoSide = 512;

// The picture at the path, decoded and scaled to fit 512 by 512 pixels off the event loop, as a JPEG of
// quality 80. Throws FormatError when the file is too large, cannot be read or is no picture.
QCoro::Task<QByteArray> profilePhotoJpeg(QString localPath);

// The photo's object in the "avatars" bucket: the same for every picked file, so that no part of a local file
// name reaches the bucket.
QString profilePhotoObjectPath(const QString &userId);

} // namespace corvella
