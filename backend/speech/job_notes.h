#pragma once

#include "speech/audio_transcriber.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace corvella::backend {

struct BackendContext;

// Writes a finished transcription into its note, following what the job was asked ("transcribe-file"
// keys in request):
// - isAppend with firstTranscription: the note's texts, language ("NONE" when empty), style and segments,
//   and its title only while it is still a default voice-memo title;
// - isAppend alone: the transcript appended after the note's text, refined again as a whole, the note's
//   previous refined text kept as a version;
// - otherwise: the note created for the job (noteId) gets the texts, title and segments.
// Runs inside the caller's WriteTransaction. Throws ApiError when the note is gone.
void writeTranscriptToNote(BackendContext &context, const QString &userId, const QString &noteId,
                           const QJsonObject &request, const TranscriptionOutcome &outcome);

// Creates the caller's note for a job that does not target one, titled after the file.
QString createJobNote(BackendContext &context, const QString &userId, const QJsonObject &request);

// Whether the text is a UUID in its usual form, and whether the user owns the note of that id.
bool isUuidText(const QString &text);
bool ownsNote(BackendContext &context, const QString &userId, const QString &noteId);

// The name of the caller's writing style, or null when the caller has none of that id.
QJsonValue styleNameOf(BackendContext &context, const QString &userId, const QString &styleId);

} // namespace corvella::backend
