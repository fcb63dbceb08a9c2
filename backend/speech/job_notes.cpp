/*
 * Connects transcription jobs to the notes table: it makes a note for a job to fill, checks who
 * owns a note, and writes a finished transcript into it. Writing reads the note first and then
 * takes one of two paths. Either the new words are joined below the existing text and the earlier
 * refined text is kept as a version, or the note's text is replaced and its segments are stored.
 * Lookups of notes and custom styles include the user's id, so another user's row looks the same
 * as one that does not exist.
 */
#include "speech/job_notes.h"

#include "core/backend_context.h"
#include "core/registries.h"
#include "rest/row_writer.h"
#include "speech/text_rules.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QSqlQuery>
#include <QUuid>

namespace corvella::backend {
namespace {

const QString kNotes = QStringLiteral("notes");

// Throws the same 404 for a deleted note and for another user's note, so a caller past this point
// holds a row that belongs to the user.
qint64 noteRowid(BackendContext &context, const QString &userId, const QString &noteId)
{
    QSqlQuery query = context.db.exec(QStringLiteral("SELECT rowid FROM notes WHERE id = ? AND user_id = ?"), {noteId, userId});
    if (!query.next())
        throw ApiError{404, QStringLiteral("P0002"), QStringLiteral("Note no longer exists")};
    return query.value(0).toLongLong();
}

// Blank utterances are kept here, although transcript() leaves them out, so segments and the
// joined text may differ in number of pieces.
QJsonArray segmentsOf(const TranscriptionOutcome &outcome)
{
    QJsonArray segments;
    for (const Utterance &utterance : outcome.utterances)
        segments.append(QJsonObject{{"start_ms", utterance.startMs}, {"end_ms", utterance.endMs}, {"text", utterance.text}});
    return segments;
}

// Stores "not given" as null rather than as an empty string.
QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

} // namespace

// QUuid also parses the form in braces, which is 38 characters long; the size check leaves only
// the plain hyphenated form of 36.
bool isUuidText(const QString &text)
{
    return text.size() == 36 && !QUuid::fromString(text).isNull();
}

// The id is lower-cased first, so a UUID sent in capitals still matches one stored in lower case.
bool ownsNote(BackendContext &context, const QString &userId, const QString &noteId)
{
    return context.db.exec(QStringLiteral("SELECT 1 FROM notes WHERE id = ? AND user_id = ?"), {noteId.toLower(), userId}).next();
}

QJsonValue styleNameOf(BackendContext &context, const QString &userId, const QString &styleId)
{
    // A style is the caller's own custom style or a catalogue template; another user's custom style names
    // nothing the caller may see, so it reads as unknown.
    if (styleId.isEmpty())
        return QJsonValue::Null;
    // Each table is looked up before it is queried, so a database without it skips that step
    // instead of failing in SQL. The user's own styles come first and win over a template with the
    // same id.
    if (context.db.table(QStringLiteral("user_styles"))) {
        QSqlQuery own = context.db.exec(QStringLiteral("SELECT name FROM user_styles WHERE id = ? AND user_id = ?"),
                                        {styleId.toLower(), userId});
        if (own.next())
            return QJsonValue(own.value(0).toString());
    }
    if (context.db.table(QStringLiteral("style_templates"))) {
        QSqlQuery shared = context.db.exec(QStringLiteral("SELECT name FROM style_templates WHERE id = ?"), {styleId});
        if (shared.next())
            return QJsonValue(shared.value(0).toString());
    }
    return QJsonValue::Null;
}

QString createJobNote(BackendContext &context, const QString &userId, const QJsonObject &request)
{
    const QString mode = request.value(QStringLiteral("transcriptionMode")).toString();
    // The title is the file name without its folder and last suffix: "team.sync.m4a" gives
    // "team.sync". Both texts start empty and are filled by writeTranscriptToNote.
    const QJsonObject note = RowWriter(&context).insertRow(
        kNotes, QJsonObject{{"user_id", userId},
                            {"title", QFileInfo(request.value(QStringLiteral("fileName")).toString()).completeBaseName()},
                            {"original_text", ""},
                            {"refined_text", ""},
                            {"language", request.value(QStringLiteral("language")).toString(QStringLiteral("NONE"))},
                            {"transcription_mode", mode.isEmpty() ? QStringLiteral("simple") : mode}});
    return note.value(QStringLiteral("id")).toString();
}

void writeTranscriptToNote(BackendContext &context, const QString &userId, const QString &noteId,
                           const QJsonObject &request, const TranscriptionOutcome &outcome)
{
    RowWriter writer(&context);
    const qint64 rowid = noteRowid(context, userId, noteId);
    // Read before anything is written. The append path needs these old values for the joined text
    // and, after its update, for the version row.
    const QJsonObject before = writer.readRow(kNotes, rowid);
    const QString transcript = outcome.transcript();
    const QString askedLanguage = request.value(QStringLiteral("language")).toString();
    const QString askedStyle = request.value(QStringLiteral("styleId")).toString();
    const bool isAppend = request.value(QStringLiteral("isAppend")).toBool();
    const bool firstTranscription = request.value(QStringLiteral("firstTranscription")).toBool();

    // An append to a memo that has never been transcribed has no earlier text to keep, so it takes
    // the replacing path below.
    if (isAppend && !firstTranscription) {
        // Appended as a new recording is appended in the app: the new words joined below a rule and refined
        // on their own, so that the note's title and its edited text stay as they are; the note's previous
        // refined text kept as a version.
        const QString rule = QStringLiteral("\n\n---\n\n");
        const QString combined = before.value(QStringLiteral("original_text")).toString() + rule + transcript;
        const QString language = askedLanguage.isEmpty() ? before.value(QStringLiteral("language")).toString() : askedLanguage;
        const QString styleId = askedStyle.isEmpty() ? before.value(QStringLiteral("style_id")).toString() : askedStyle;
        // Only the new words are refined. The style does not reach refineText; it is only recorded
        // on the note.
        const RefinedText refined = refineText(transcript, language);
        const QJsonValue styleName = styleNameOf(context, userId, styleId);
        const QString title = before.value(QStringLiteral("title")).toString();
        const QString refinedBefore = before.value(QStringLiteral("refined_text")).toString();
        // A note with no refined text yet contributes its original text, so the earlier words
        // still stand above the rule. With original "A" and nothing refined, the result is "A",
        // the rule, then the new refined text.
        const QString keptText = refinedBefore.isEmpty() ? before.value(QStringLiteral("original_text")).toString() : refinedBefore;
        // A title is replaced only when it is blank and the new words yield one. If the style id
        // gives no name, the earlier style name stays.
        writer.updateRow(kNotes, rowid,
                         QJsonObject{{"title", title.trimmed().isEmpty() && !refined.title.isEmpty() ? refined.title : title},
                                     {"original_text", combined},
                                     {"refined_text", keptText + rule + refined.text},
                                     {"language", textOrNull(language)},
                                     {"style_id", textOrNull(styleId)},
                                     {"style_name", styleName.isNull() ? before.value(QStringLiteral("style_name")) : styleName}});
        // The version takes its values from the copy read at the start, so it holds the text from
        // before the update above even though it is inserted afterwards.
        writer.insertRow(QStringLiteral("note_versions"),
                         QJsonObject{{"user_id", userId},
                                     {"note_id", noteId},
                                     {"refined_text", before.value(QStringLiteral("refined_text"))},
                                     {"language", before.value(QStringLiteral("language"))},
                                     {"style_id", before.value(QStringLiteral("style_id"))},
                                     {"style_name", before.value(QStringLiteral("style_name"))}});
        return;
    }

    // Here a missing language becomes "NONE" and a missing style becomes null; the append path
    // falls back to the note's own values instead.
    const QString language = askedLanguage.isEmpty() ? QStringLiteral("NONE") : askedLanguage;
    const RefinedText refined = refineText(transcript, language);
    QJsonObject values{{"original_text", transcript},
                       {"refined_text", refined.text},
                       {"language", language},
                       {"style_id", textOrNull(askedStyle)},
                       {"style_name", styleNameOf(context, userId, askedStyle)},
                       {"segments", segmentsOf(outcome)},
                       // The memo has its text now: it no longer waits to be transcribed, which is also what
                       // lets a note recorded to be summarised go on to its summary.
                       {"transcription_status", QJsonValue::Null}};
    // A voice memo keeps a title its owner gave it; a note made for the job is titled from its words.
    if (!isAppend || isDefaultVoiceMemoTitle(before.value(QStringLiteral("title")).toString()))
        values.insert(QStringLiteral("title"), refined.title.isEmpty() ? before.value(QStringLiteral("title")) : QJsonValue(refined.title));
    // With no title found in the words, the note keeps the one it has, such as the file name given
    // by createJobNote. One update carries text, segments and status together.
    writer.updateRow(kNotes, rowid, values);
}

} // namespace corvella::backend
