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
    // A name that is not whole Unicode cannot reach the program as the file it names: Qt decodes a file name
    // holding bytes that are not UTF-8 with U+FFFD in their place, and a lone surrogate has no UTF-8 form.
    // Passed on, either would name another file, so it is refused instead.
    if (path.contains(QChar::ReplacementCharacter) || QString::fromUtf8(path.toUtf8()) != path) {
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
