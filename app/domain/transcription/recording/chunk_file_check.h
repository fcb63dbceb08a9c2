#pragma once

#include <QString>

namespace corvella {

// Whether the path names a regular file directly inside the session folder. A part whose recorded path leads
// elsewhere, or is a link, is not read: the metadata file is outside input, and whatever it names is uploaded.
bool isChunkFileOfSession(const QString &sessionFolder, const QString &path);

} // namespace corvella
