/*
 * Does the blocking disk work for the stored voice recordings: it loads and repairs the index,
 * replaces files whole, deletes and measures them, and empties the folder. Disk failures are
 * thrown as LocalAudioStoreError, while an index that cannot be read or parsed becomes a log line
 * and an empty result, so loading goes on. The functions share no state: loadAudioIndex hands back
 * what it found together with a flag saying that the repaired index still has to be written.
 */
#include "domain/audio/store/local_audio_files.h"

#include "core/sync/pending_text_notes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace corvella {

namespace {

QString afterLastSeparator(const QString &path)
{
    // Either separator may occur in a stored path, and the later one counts. Without one,
    // lastIndexOf gives -1 and mid(0) returns the whole text; a path ending in a separator gives
    // an empty name.
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

QByteArray readIndexText(const QString &indexPath)
{
    QFile file(indexPath);
    // Thrown as the index error, not the store error, so that loadAudioIndex handles an unreadable
    // file like a malformed one.
    if (!file.open(QIODevice::ReadOnly))
        throw LocalAudioIndexError(("cannot read: " + file.errorString()).toStdString());
    return file.readAll();
}

} // namespace

LoadedAudioIndex loadAudioIndex(const QString &folder, const QString &indexPath)
{
    if (!QDir().mkpath(folder))
        throw LocalAudioStoreError("cannot create the voice memo folder");
    LoadedAudioIndex loaded;
    LocalAudioIndex read;
    if (QFileInfo::exists(indexPath)) {
        // The assignment happens only when parsing succeeds as a whole, so after a failure there
        // are no entries to walk below. The changed flag then stays false, and loading by itself
        // does not overwrite the unreadable file.
        try {
            read = LocalAudioIndex::fromJson(readIndexText(indexPath));
        } catch (const LocalAudioIndexError &error) {
            loaded.logLines.append(QStringLiteral("index parse failed: ") + QString::fromUtf8(error.what())
                                   + QStringLiteral(" — starting fresh"));
        }
    }
    for (LocalAudioEntry entry : read.entries()) {
        // A note id names files of the folder, so one that is not a UUID could reach outside it.
        if (!isUuidToken(entry.noteId)) {
            loaded.logLines.append(QStringLiteral("dropped an entry whose note id is not a UUID"));
            loaded.changed = true;
            continue;
        }
        if (!QFileInfo::exists(entry.filePath)) {
            const QString name = afterLastSeparator(entry.filePath);
            const QString here = folder + QLatin1Char('/') + name;
            // An empty name would make the candidate path the folder itself, which exists, and an
            // equal path has just been found missing. Otherwise "/old/a.m4a" is repointed to
            // "a.m4a" in the present folder.
            if (name.isEmpty() || here == entry.filePath || !QFileInfo::exists(here)) {
                loaded.changed = true;
                continue;
            }
            entry = entry.copyWith(LocalAudioEntryChanges::movedTo(here));
            loaded.changed = true;
        }
        loaded.index.put(entry);
    }
    return loaded;
}

void writeFileReplacing(const QString &path, const QByteArray &bytes, bool crashBeforeRename)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw LocalAudioStoreError(("cannot create: " + file.errorString()).toStdString());
    // Throwing before commit() makes QSaveFile discard its temporary file, so the target keeps its
    // earlier content.
    if (file.write(bytes) != bytes.size())
        throw LocalAudioStoreError(("cannot write: " + file.errorString()).toStdString());
    if (crashBeforeRename)
        throw LocalAudioStoreError("stopped before the rename");
    // commit() flushes the temporary file to the disk before renaming it.
    if (!file.commit())
        throw LocalAudioStoreError(("cannot replace: " + file.errorString()).toStdString());
}

void deleteFile(const QString &path)
{
    QFile file(path);
    if (!file.remove())
        throw LocalAudioStoreError(("cannot delete: " + file.errorString()).toStdString());
}

qint64 fileSizeOrZero(const QString &path)
{
    const QFileInfo info(path);
    // A directory at this path counts as no file and gives 0.
    return info.isFile() ? info.size() : 0;
}

void emptyFolder(const QString &folder)
{
    QDir dir(folder);
    if (dir.exists() && !dir.removeRecursively())
        throw LocalAudioStoreError("cannot delete the voice memo folder");
    if (!QDir().mkpath(folder))
        throw LocalAudioStoreError("cannot create the voice memo folder");
}

} // namespace corvella
