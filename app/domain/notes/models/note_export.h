#pragma once

#include "domain/notes/models/note.h"

#include <QString>
#include <optional>

namespace corvella {

// What text stands for a note when it is shown as plain body text, copied or shared. Reads only the note
// and the app's current language.
class NoteExport
{
public:
    NoteExport() = delete;

    // A plain transcript: transcription mode "simple", or no mode and no overview.
    static bool isSimpleNote(const Note &note);

    // The refined text of a simple note (its transcript when the refined text is empty); the transcript of
    // any other note (its refined text when the transcript is empty). Blank text counts as present.
    static QString displayedBody(const Note &note);

    // The overview as Markdown blocks (topics, summary, action items, decisions, open questions, key points,
    // takeaways, Q&A, quotes), headed in the current language; absent when the note has none of them.
    static std::optional<QString> summaryMarkdown(const Note &note);

    // The summary Markdown of a note that is not simple, when it has one; otherwise the displayed body.
    static QString shareableText(const Note &note);
};

} // namespace corvella
