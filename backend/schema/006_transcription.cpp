#include "functions/server_functions.h"
#include "schema/subsystems.h"

namespace corvella::backend {

// Server-side transcription: the jobs that turn stored audio into a note (owners read them and follow them
// on realtime; only the server writes them), the versions a note keeps when a recording is appended to it,
// the bucket the recordings are uploaded to, and the search vectors of notes.
Migration transcriptionMigration()
{
    using T = ColumnType;
    Migration migration;
    migration.version = 6;
    migration.name = QStringLiteral("transcription");

    TableSpec jobs;
    jobs.name = QStringLiteral("transcription_jobs");
    jobs.columns = {idColumn(),
                    ownerColumn(),
                    referenceTo(QStringLiteral("notes"), col(QStringLiteral("note_id"), T::Uuid)),
                    withDefault(col(QStringLiteral("status"), T::Text, true), QStringLiteral("processing")),
                    col(QStringLiteral("error_message")),
                    col(QStringLiteral("error_detail")),
                    withDefault(col(QStringLiteral("completed_chunks"), T::Integer), 0),
                    col(QStringLiteral("total_chunks"), T::Integer),
                    withDefault(col(QStringLiteral("is_append"), T::Boolean, true), false),
                    referenceTo(QStringLiteral("notes"), col(QStringLiteral("append_to_note_id"), T::Uuid)),
                    col(QStringLiteral("source")),
                    col(QStringLiteral("total_duration_seconds"), T::Real),
                    col(QStringLiteral("file_name")),
                    col(QStringLiteral("file_mime_type")),
                    createdAt(),
                    updatedAt()};
    jobs.primaryKey = {QStringLiteral("id")};
    jobs.ownerColumn = QStringLiteral("user_id");
    jobs.access = TableAccess::OwnerRead;

    TableSpec versions;
    versions.name = QStringLiteral("note_versions");
    versions.columns = {idColumn(),
                        ownerColumn(),
                        col(QStringLiteral("note_id"), T::Uuid, true),
                        col(QStringLiteral("refined_text")),
                        col(QStringLiteral("language")),
                        col(QStringLiteral("style_id")),
                        col(QStringLiteral("style_name")),
                        createdAt()};
    versions.primaryKey = {QStringLiteral("id")};
    versions.ownerColumn = QStringLiteral("user_id");
    versions.ownedThrough = {QStringLiteral("note_id"), QStringLiteral("notes")};

    migration.tables = {jobs, versions};
    migration.extraSql = {
        QStringLiteral("CREATE INDEX transcription_jobs_note ON transcription_jobs (user_id, append_to_note_id, created_at DESC)"),
        QStringLiteral("CREATE INDEX note_versions_note ON note_versions (note_id, created_at DESC)"),
        // What a job was asked to do, kept so that a job cut off by a stop can run again at the next start.
        QStringLiteral("CREATE TABLE transcription_job_requests (job_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
                       "idempotency_key TEXT NOT NULL, storage_path TEXT NOT NULL, request TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX transcription_job_requests_key ON transcription_job_requests (user_id, idempotency_key)"),
        QStringLiteral("CREATE TABLE note_embeddings (note_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, vector TEXT NOT NULL, "
                       "updated_at TEXT NOT NULL)"),
        QStringLiteral("INSERT INTO storage_buckets (id, public, owner_rule) VALUES ('audio-recordings', 0, 'first_segment')"),
    };
    migration.privateTables = {
        {QStringLiteral("transcription_job_requests"), {QStringLiteral("user_id")}, {}},
        {QStringLiteral("note_embeddings"), {QStringLiteral("user_id")}, {}},
    };
    migration.registerHandlers = registerTranscriptionHandlers;
    return migration;
}

} // namespace corvella::backend
