#pragma once

#include "domain/imports/photo/captured_photo.h"

#include <QString>

class QImage;

#include <variant>

namespace corvella {

// Pages are kept at most this many pixels wide and high.
inline constexpr int kPhotoMaxSide = 1600;
inline constexpr int kPhotoJpegQuality = 85;
// Larger files are refused before they are read.
inline constexpr qint64 kPhotoMaxFileBytes = 64LL * 1024 * 1024;

// Why a picked file cannot be a page, in words for the user.
struct PhotoReadFailure
{
    QString title;
    QString body;
};

using PhotoReadResult = std::variant<CapturedPhoto, PhotoReadFailure>;

// Reads one picked file into a page. A page within 1600 by 1600 pixels keeps its bytes and the type its name
// stands for; a larger one is scaled while it is decoded (the decoder never holds more than a bounded image)
// and stored as JPEG at quality 85. Bytes no decoder here understands but that are a HEIC/HEIF photo keep
// their bytes and type for the backend to read; anything else that does not decode, an empty file and one
// too large to read end in a failure. Blocking: run it off the event loop.
PhotoReadResult readPhotoFile(const QString &path);
// The same for bytes already in memory (a camera capture), with the type they were taken as.
PhotoReadResult photoFromBytes(const QByteArray &bytes, const QString &mimeType);
// A still from the camera as a page: scaled to within 1600 by 1600 pixels and stored as JPEG at quality 85.
// Blocking: run it off the event loop.
PhotoReadResult photoFromPicture(const QImage &picture);

} // namespace corvella
