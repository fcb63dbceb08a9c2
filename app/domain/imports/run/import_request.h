#pragma once

#include <QString>

#include <optional>

namespace corvella {

// One request to "transcribe-file": audioBase64 for an inline request, storagePath for one from storage.
struct ImportRequest
{
    std::optional<QString> audioBase64;
    std::optional<QString> storagePath;
    QString fileName;
    QString idempotencyKey;
    std::optional<QString> language;
    QString mimeType;
    double durationSeconds = 0;
    std::optional<QString> styleId;
    QString transcriptionMode;
};

} // namespace corvella
