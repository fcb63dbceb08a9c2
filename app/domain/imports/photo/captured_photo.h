#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

namespace corvella {

struct AppConfig;

// One photographed or picked page: its file's bytes and type, and the clockwise quarter turns it is shown and
// read with. The id only tells the pages apart while they are reordered.
struct CapturedPhoto
{
    QByteArray bytes;
    QString mimeType;
    int quarterTurns = 0;
    QString id;

    CapturedPhoto withQuarterTurns(int turns) const;
    bool operator==(const CapturedPhoto &) const = default;
};

using CapturedPhotos = QList<CapturedPhoto>;

// Where a photo note started: the camera or the photo files.
enum class PhotoSource { camera, gallery };
QString photoSourceName(PhotoSource source);
std::optional<PhotoSource> photoSourceFromName(const QString &name);

// The MIME type a picked file's name stands for, by the text after its last "." in any case: png, webp, gif,
// heic and heif have their own; everything else (jpg, jpeg, no extension) is taken as JPEG. The name only
// chooses the type: the bytes are what is read.
QString mimeForPhotoPath(const QString &path);

// How many pages one photo note may have: 1 while multi-photo notes are off; otherwise the configured limit
// when it is positive (at most 50), 50 when it is zero or negative, and 1 when the configuration gives none.
int maxPhotosForUser(const AppConfig &config);
// The most pages any request carries.
inline constexpr int kMostPhotosPerNote = 50;

// A new page id: the capture time in microseconds, the byte length and a number unique in this run.
QString newPhotoId(qsizetype byteLength);

} // namespace corvella

Q_DECLARE_METATYPE(corvella::CapturedPhotos)
