#pragma once

#include <QString>

namespace corvella {

// A picked document's bytes as the request sends them, read off the event loop.
struct DocumentFileRead
{
    enum class Outcome { read, unreadable, tooLarge };
    Outcome outcome = Outcome::unreadable;
    // Standard Base64 with padding and no line breaks.
    QString base64;
};

// Reads the file and encodes it; a file above kMaxDocumentBytes is refused before any of it is read. Blocks:
// run it on a worker thread.
DocumentFileRead readDocumentFile(const QString &path);

} // namespace corvella
