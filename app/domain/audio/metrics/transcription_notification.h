#pragma once

#include <QString>

namespace corvella {

// The progress notice of a running transcription. The transcription flows show it at the start and close it
// at the end; this desktop shows no such notice, so both do nothing.
class TranscriptionNotification
{
public:
    static TranscriptionNotification &instance();

    void show(const QString &text);
    void close();
};

} // namespace corvella
