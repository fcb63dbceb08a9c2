#include "procedures/note_store.h"

#include "procedures/params.h"
#include "schema/subsystems.h"
#include "rest/rest_call.h"
#include "rest/row_writer.h"

#include <QJsonArray>
#include <QUuid>

namespace corvella::backend {
namespace {

constexpr qsizetype kMaxTermLength = 200;

// Records a corrected spelling: a term the user already has gains the heard form as a variant and counts
// one more sighting; a new term is added. Answers the stored row. A note named may not be another user's.
QJsonValue captureVocabularyTerm(RpcCall &call)
{
    requireSignedIn(call);
    onlyParams(call, "capture_vocabulary_term", {"p_term", "p_variant", "p_note_id", "p_source"});
    const QString term = textParam(call, "p_term").trimmed();
    if (term.isEmpty() || term.size() > kMaxTermLength)
        throw ApiError{400, QStringLiteral("22023"), QStringLiteral("p_term must be non-empty text")};
    const QString variant = textParam(call, "p_variant", false);
    const QString noteId = textParam(call, "p_note_id", false);
    if (!noteId.isEmpty() && QUuid::fromString(noteId).isNull())
        throw ApiError{400, QStringLiteral("22P02"), QStringLiteral("p_note_id must be a uuid")};
    QString source = textParam(call, "p_source", false);
    if (source.isEmpty())
        source = QStringLiteral("fix");

    const QString table = QStringLiteral("vocabulary");
    // The note a capture was heard in is written onto the term as its note_id, so it may not be another
    // user's, as for any client that writes the row itself.
    if (!noteId.isEmpty())
        checkReferences(*call.context, call.caller, *call.context->db.table(table), QJsonObject{{"note_id", noteId}});
    const QString now = call.context->clock.timestamp();
    RowWriter writer(call.context);
    QSqlQuery existing =
        call.context->db.exec(QStringLiteral("SELECT rowid FROM vocabulary WHERE user_id = ? AND term = ?"), {call.caller.userId, term});
    if (existing.next()) {
        const qint64 rowid = existing.value(0).toLongLong();
        const QJsonObject stored = writer.readRow(table, rowid);
        QJsonArray variants = stored.value(QStringLiteral("variants")).toArray();
        if (!variant.trimmed().isEmpty() && variant != term && !variants.contains(variant))
            variants.append(variant);
        QJsonObject values{{"variants", variants},
                           {"seen_count", stored.value(QStringLiteral("seen_count")).toInteger(1) + 1},
                           {"last_seen_at", now}};
        if (!noteId.isEmpty())
            values.insert(QStringLiteral("note_id"), noteId);
        return writer.updateRow(table, rowid, values);
    }
    // A new term past the cap is refused the way an insert by the client is (see the vocabulary_cap trigger).
    QSqlQuery saved = call.context->db.exec(QStringLiteral("SELECT COUNT(*) FROM vocabulary WHERE user_id = ?"), {call.caller.userId});
    if (saved.next() && saved.value(0).toInt() >= kVocabularyCap)
        throw ApiError{400, QStringLiteral("P0001"),
                       QStringLiteral("vocabulary_cap_reached: a vocabulary holds at most %1 terms").arg(kVocabularyCap)};
    QJsonArray variants;
    if (!variant.trimmed().isEmpty() && variant != term)
        variants.append(variant);
    QJsonObject values{{"user_id", call.caller.userId}, {"term", term},   {"variants", variants},
                       {"source", source},              {"seen_count", 1}, {"last_seen_at", now}};
    if (!noteId.isEmpty())
        values.insert(QStringLiteral("note_id"), noteId);
    return writer.insertRow(table, values);
}

// The caller's notes that should have their audio in the bucket "audio-recordings" but have none: a recorded
// duration, audio not purged, and no stored object at the note's audio path (or no path at all). The app
// uploads them again from the recordings it still holds.
QJsonValue myMissingAudioNotes(RpcCall &call)
{
    requireSignedIn(call);
    onlyParams(call, "my_missing_audio_notes", {});
    QSqlQuery query = call.context->db.exec(
        QStringLiteral("SELECT n.id, n.audio_duration_seconds FROM notes n WHERE n.user_id = ? "
                       "AND n.audio_duration_seconds IS NOT NULL AND n.audio_purged_at IS NULL "
                       "AND (n.audio_storage_path IS NULL OR n.audio_storage_path = '' OR NOT EXISTS ("
                       "SELECT 1 FROM storage_objects o WHERE o.bucket_id = 'audio-recordings' "
                       "AND o.name = n.audio_storage_path)) "
                       "ORDER BY n.created_at DESC, n.id DESC"),
        {call.caller.userId});
    QJsonArray missing;
    while (query.next()) {
        missing.append(QJsonObject{{"note_id", query.value(0).toString()},
                                   {"audio_duration_seconds", query.value(1).toDouble()}});
    }
    return missing;
}


// Takes a capture back: a term seen only once goes; a term seen before loses the variant this capture added
// and one sighting. Only the caller's own terms; any other id is refused as unknown. Answers true.
QJsonValue undoVocabularyCapture(RpcCall &call)
{
    requireSignedIn(call);
    onlyParams(call, "undo_vocabulary_capture", {"p_vocabulary_id", "p_variant"});
    const QString id = textParam(call, "p_vocabulary_id");
    if (QUuid::fromString(id).isNull())
        throw ApiError{400, QStringLiteral("22P02"), QStringLiteral("p_vocabulary_id must be a uuid")};
    const QString variant = textParam(call, "p_variant", false);
    QSqlQuery existing = call.context->db.exec(QStringLiteral("SELECT rowid FROM vocabulary WHERE id = ? AND user_id = ?"),
                                               {id.toLower(), call.caller.userId});
    if (!existing.next())
        throw ApiError{404, QStringLiteral("P0002"), QStringLiteral("vocabulary term not found")};
    const qint64 rowid = existing.value(0).toLongLong();
    RowWriter writer(call.context);
    const QString table = QStringLiteral("vocabulary");
    const QJsonObject stored = writer.readRow(table, rowid);
    const qint64 seen = stored.value(QStringLiteral("seen_count")).toInteger(1);
    if (seen <= 1) {
        writer.deleteRow(table, rowid);
        return true;
    }
    QJsonArray variants = stored.value(QStringLiteral("variants")).toArray();
    for (qsizetype i = variants.size() - 1; !variant.isEmpty() && i >= 0; --i) {
        if (variants.at(i).toString() == variant)
            variants.removeAt(i);
    }
    writer.updateRow(table, rowid, QJsonObject{{"variants", variants}, {"seen_count", seen - 1}});
    return true;
}

// Who spoke is shown to every signed-in user of the stand-in: there is no rollout to hold it back.
QJsonValue whoSpokeVisible(RpcCall &call)
{
    requireSignedIn(call);
    onlyParams(call, "who_spoke_visible", {});
    return true;
}

} // namespace

void registerNoteStoreHandlers(BackendContext &context)
{
    context.rpc->add(QStringLiteral("capture_vocabulary_term"), captureVocabularyTerm);
    context.rpc->add(QStringLiteral("undo_vocabulary_capture"), undoVocabularyCapture);
    context.rpc->add(QStringLiteral("my_missing_audio_notes"), myMissingAudioNotes);
    context.rpc->add(QStringLiteral("who_spoke_visible"), whoSpokeVisible);
}

} // namespace corvella::backend
