#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace corvella {

// What the client does on a status of a followed job's row.
enum class JobStatusAction {
    countsOnly, // "processing" and any status it does not know: only the chunk counts are taken over
    transcribing,
    refining,
    completed,
    failed,
    cancelled,
};

JobStatusAction jobStatusAction(const QString &status);

// One row of "transcription_jobs" as the client reads it. The server writes every row; the client only reads
// them. Texts meant for people (error_message) are kept as plain text, whatever the row holds.
struct TranscriptionJobRow
{
    QString id;
    QString status;
    std::optional<QString> noteId;
    std::optional<QString> errorMessage;
    std::optional<int> completedChunks;
    std::optional<int> totalChunks;
    std::optional<QDateTime> createdAt;

    static TranscriptionJobRow fromJson(const QJsonObject &row);
};

// A backend text as something a view shows as it is: markup removed, control characters dropped, trimmed and
// at most a few hundred characters. Empty when nothing readable is left.
QString plainBackendText(const QString &text);

} // namespace corvella
