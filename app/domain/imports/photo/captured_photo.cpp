/*
 * Small rules for photo pages: normalised turns, source names that convert both ways, a MIME type
 * guessed from a path, the page limit and fresh ids.
 */
#include "domain/imports/photo/captured_photo.h"

#include "core/services/app_config.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>

namespace corvella {

CapturedPhoto CapturedPhoto::withQuarterTurns(int turns) const
{
    CapturedPhoto copy = *this;
    // In C++ the remainder of a negative number is negative, so 4 is added and the remainder taken
    // again: -1 gives 3, 5 gives 1.
    copy.quarterTurns = ((turns % 4) + 4) % 4;
    return copy;
}

QString photoSourceName(PhotoSource source)
{
    return source == PhotoSource::camera ? QStringLiteral("camera") : QStringLiteral("gallery");
}

std::optional<PhotoSource> photoSourceFromName(const QString &name)
{
    if (name == QLatin1String("camera"))
        return PhotoSource::camera;
    if (name == QLatin1String("gallery"))
        return PhotoSource::gallery;
    // An unknown name gives none, not a default, so the caller decides.
    return std::nullopt;
}

QString mimeForPhotoPath(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // Lower-cased, so "IMG.PNG" matches png.
    const QString extension = dot < 0 ? QString() : path.mid(dot + 1).toLower();
    if (extension == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (extension == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    if (extension == QLatin1String("gif"))
        return QStringLiteral("image/gif");
    if (extension == QLatin1String("heic") || extension == QLatin1String("heif"))
        return QStringLiteral("image/heic");
    return QStringLiteral("image/jpeg");
}

int maxPhotosForUser(const AppConfig &config)
{
    if (!config.enableMultiPhotoNote)
        return 1;
    if (!config.multiPhotoNoteMaxPhotos)
        return 1;
    // The backend takes at most this many pages in one request, so a larger setting would only fail later.
    const int limit = *config.multiPhotoNoteMaxPhotos;
    // A setting of 12 gives 12, 80 gives 50, and 0 or less gives 50.
    return limit > 0 ? std::min(limit, kMostPhotosPerNote) : kMostPhotosPerNote;
}

QString newPhotoId(qsizetype byteLength)
{
    // The clock only ticks in milliseconds, so two pages of equal length could share the first two
    // parts; the counter keeps them apart, and being atomic it does so across threads.
    static std::atomic<quint64> counter{0};
    const qint64 micros = QDateTime::currentMSecsSinceEpoch() * 1000;
    return QStringLiteral("%1-%2-%3").arg(micros).arg(byteLength).arg(++counter);
}

} // namespace corvella
