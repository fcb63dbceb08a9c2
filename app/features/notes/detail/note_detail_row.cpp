/*
 * Turns a note into a column map by starting from its JSON and laying further columns over it,
 * with times as ISO text.
 */
#include "features/notes/detail/note_detail_row.h"

namespace corvella {

QVariantMap noteDetailRow(const Note &note)
{
    if (note.id().isEmpty())
        return {};
    QVariantMap row = note.toJson().toVariantMap();
    // An unset optional adds no key, so the row stays as toJson left it for that column instead of
    // gaining a null.
    const auto insertIfSet = [&row](const QString &column, const auto &value, auto convert) {
        if (value)
            row.insert(column, convert(*value));
    };
    const auto asIs = [](const auto &value) { return QVariant::fromValue(value); };
    const auto iso = [](const Timestamp &at) { return QVariant(at.toIsoString()); };
    // Inserting under a key that is already there replaces its value, so these lines must follow
    // the toJson step.
    row.insert(QStringLiteral("created_at"), note.createdAt().toIsoString());
    row.insert(QStringLiteral("updated_at"), note.updatedAt().toIsoString());
    insertIfSet(QStringLiteral("transcription_status"), note.transcriptionStatus(), asIs);
    insertIfSet(QStringLiteral("transcription_mode"), note.transcriptionMode(), asIs);
    insertIfSet(QStringLiteral("audio_storage_path"), note.audioStoragePath(), asIs);
    insertIfSet(QStringLiteral("audio_duration_seconds"), note.audioDurationSeconds(), asIs);
    insertIfSet(QStringLiteral("audio_purged_at"), note.audioPurgedAt(), iso);
    return row;
}

} // namespace corvella
