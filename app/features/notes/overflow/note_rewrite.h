#pragma once

// Rewriting a simple note's text in another style or language, revealed word by word, and switching a note
// between its simple and summary presentations.

#include "domain/notes/models/note.h"
#include "features/notes/overflow/note_rewrite_steps.h"
#include "features/notes/overflow/note_tier_writer.h"
#include "features/notes/overflow/typewriter_view.h"

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace corvella {

// The time between two steps of the reveal.
inline constexpr std::chrono::milliseconds kTypewriterTick{22};

// The text's words: split at every single space, so line breaks stay inside words and two spaces give an
// empty word; joined again with single spaces they give the text back.
QStringList typewriterWords(const QString &text);
// Words shown per step: 1 up to 150 words, 2 up to 400, else 4, so a long text does not take long.
int typewriterStep(int wordCount);

// Reveals the text step by step, then shows it whole. True when it ran to its end.
QCoro::Task<bool> runTypewriter(QString text, std::shared_ptr<TypewriterView> view);

// What the user chose in the picker.
struct RewriteChoice
{
    std::optional<QString> styleId;
    QString language;
};

// Rewrites the note's original text (its refined text when the original is empty). The refined text it
// replaces, when not blank, is kept as a version first. A reply without text is a failure and writes
// nothing. Failures reach the caller.
QCoro::Task<> rewriteNote(std::shared_ptr<NoteRewriteSteps> steps, Note note, RewriteChoice choice);

// Switches the note to "summary" or "simple". False, writing nothing, when the note is already in that
// mode. Failures reach the caller.
QCoro::Task<bool> setNoteTier(std::shared_ptr<NoteTierWriter> writer, Note note, QString tier);

} // namespace corvella
