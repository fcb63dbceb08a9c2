/*
 * Accepts a path only if it is a real file whose folder, with links and dots resolved, equals the
 * session folder.
 */
#include "domain/transcription/recording/chunk_file_check.h"

#include <QDir>
#include <QFileInfo>

namespace corvella {

bool isChunkFileOfSession(const QString &sessionFolder, const QString &path)
{
    if (sessionFolder.isEmpty() || path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (file.isSymLink() || !file.isFile())
        return false;
    const QString folder = QFileInfo(sessionFolder).canonicalFilePath();
    // A folder that does not exist resolves to an empty text, which must not count as a match.
    return !folder.isEmpty() && file.canonicalPath() == folder;
}

} // namespace corvella
