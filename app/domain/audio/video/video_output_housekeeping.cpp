#include "domain/audio/video/video_output_housekeeping.h"

#include "domain/audio/video/video_audio_extractor.h"

#include "core/errors/error_helpers.h"
#include "logging/log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvella {

namespace {

const QString kVideoOutputHousekeepingTag = QStringLiteral("VideoExtract");

// Outputs older than this are left over from a crash or an interrupted import.
constexpr qint64 kOutputMaxAgeSeconds = 86'400;

// A folder by the path it resolves to, so that a link to it or trailing slashes name the same folder; none
// when it does not exist.
std::optional<QString> resolvedFolder(const QString &folder)
{
    const QFileInfo info(folder.isEmpty() ? QStringLiteral("/") : folder);
    if (!info.isDir())
        return std::nullopt;
    return info.canonicalFilePath();
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

VideoOutputHousekeeping::VideoOutputHousekeeping(FolderSource temporaryFolder)
    : m_temporaryFolder(std::move(temporaryFolder))
{
}

void VideoOutputHousekeeping::sweepOldOutputs() const
{
    try {
        sweepOldOutputs(m_temporaryFolder());
    } catch (...) {
        logLine(kVideoOutputHousekeepingTag, QStringLiteral("sweep failed: ") + safeErrorText(std::current_exception()));
    }
}

void VideoOutputHousekeeping::sweepOldOutputs(const QString &temporaryFolder)
{
    const QFileInfo folder(temporaryFolder);
    if (!folder.isDir() || !folder.isReadable()) {
        logLine(kVideoOutputHousekeepingTag, QStringLiteral("sweep failed: the temporary folder cannot be listed"));
        return;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList entries =
        QDir(temporaryFolder).entryInfoList({VideoAudioExtractor::kOutputPrefix + u'*'}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        if (entry.lastModified().secsTo(now) > kOutputMaxAgeSeconds)
            QFile::remove(entry.filePath());
    }
}

void VideoOutputHousekeeping::deletePickerCopies(const QString &path) const
{
    QString folder;
    try {
        folder = m_temporaryFolder();
    } catch (...) {
        return; // no private folder, so no copies of ours
    }
    deletePickerCopies(path, {folder});
}

void VideoOutputHousekeeping::deletePickerCopies(const QString &path, const QStringList &roots)
{
    const QString name = fileNameOf(path);
    if (name.isEmpty())
        return;
    const qsizetype slash = path.lastIndexOf(u'/');
    const std::optional<QString> parent = resolvedFolder(slash < 0 ? QStringLiteral(".") : path.left(slash));
    if (!parent)
        return;
    QStringList seen;
    for (const QString &root : roots) {
        const std::optional<QString> resolved = resolvedFolder(root);
        if (!resolved || seen.contains(*resolved))
            continue;
        seen << *resolved;
        if (*resolved != *parent)
            continue;
        QFile::remove(path);
        // Copies handed over by other apps wait in "<something>-Inbox" folders under the same name.
        const QFileInfoList inboxes =
            QDir(*resolved).entryInfoList({QStringLiteral("*-Inbox")}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks
                                                                           | QDir::NoDotAndDotDot);
        for (const QFileInfo &inbox : inboxes) {
            const QFileInfo copy(QDir(inbox.filePath()).filePath(name));
            if (copy.isFile() || copy.isSymLink())
                QFile::remove(copy.filePath());
        }
        return;
    }
}

} // namespace corvella
