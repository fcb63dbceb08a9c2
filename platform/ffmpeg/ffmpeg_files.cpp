#include "ffmpeg/ffmpeg_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace corvella::ffmpeg_files {

std::optional<QString> argument(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

QString workPath(const QString &target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString workName = dot > 0 ? name.left(dot) + QStringLiteral(".tmp") + name.mid(dot)
                                     : name + QStringLiteral(".tmp");
    return QDir(info.absolutePath()).filePath(workName);
}

bool publish(const QString &workFile, const QString &target)
{
    if (QFileInfo(workFile).size() <= 0) {
        QFile::remove(workFile);
        return false;
    }
    // rename(2) replaces the target in one step, so a reader sees the old file or the new one, never neither.
    if (std::rename(QFile::encodeName(workFile).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(workFile);
        return false;
    }
    return true;
}

} // namespace corvella::ffmpeg_files
