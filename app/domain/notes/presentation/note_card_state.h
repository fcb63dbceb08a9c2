#pragma once

// What a note card shows, decided from the stored note and the live state of its recording: the flags, the
// status pill, the second pill and the preview. Pure functions, so that every row of the two pill tables is
// checked without a view.

#include "domain/notes/models/note.h"
#include "domain/notes/presentation/note_live_status.h"

#include <QString>

#include <optional>

namespace corvella {

class AppLocalizations;

// The parts of the note's local recording the card reads.
struct NoteLocalAudio
{
    double durationSeconds = 0;
    QString transcriptStatus; // "none", "processing", "done", "failed"
};

struct NoteCardInputs
{
    Note note;
    std::optional<NoteLocalAudio> localEntry = {}; // none while it loads or when there is none
    std::optional<NoteCardSaveState> save = {};
    VoiceMemoTranscribeState transcribe = {};
    NoteTodoProgress todo = {};
};

struct NoteCardFlags
{
    bool saving = false;
    bool preparing = false;
    bool transcribing = false;
    bool failed = false;
    bool importProcessing = false;
    bool importFailed = false;
    bool busy = false;
    bool summaryMode = false;
    double duration = 0;
    bool hasAudio = false;
    bool localOnly = false;
};

NoteCardFlags noteCardFlags(const NoteCardInputs &inputs);

enum class NotePillTone { teal, slate, red, green };

struct NotePill
{
    QString text;
    NotePillTone tone = NotePillTone::slate;
    QString icon; // a glyph name; empty for none
    bool pulsing = false; // a pulsing dot stands before the text instead of an icon
};

// The first pill: what is happening to the note, or what kind of note it is. There always is one.
NotePill noteStatusPill(const AppLocalizations &l10n, const NoteCardInputs &inputs, const NoteCardFlags &flags);
// The second pill: the next step, the to-do progress, the action items, the category or the style; often none.
std::optional<NotePill> noteSecondPill(const AppLocalizations &l10n, const NoteCardInputs &inputs, const NoteCardFlags &flags);

// The summary when it is not blank, else the rewritten text when there is one, else the transcript; always
// without Markdown.
QString notePreviewText(const Note &note);

// A recording whose transcription the device believes runs while nothing follows it: the card asks the
// transcription to look for the server job.
bool shouldAttachOrphanJob(const NoteCardInputs &inputs);

} // namespace corvella
