#pragma once

#include <QString>

namespace corvella {

// How a save of the "Update the note too?" sheet went, in the order the sheet decides it.
enum class WriteBackOutcome { nothing, noteUpdated, noteAndWord, wordOnly, noteFailed };

// noteFailed when the note was to be fixed and was not; otherwise what was done.
WriteBackOutcome writeBackOutcome(bool fixNote, bool noteOk, bool wordOk);
// The success message of an outcome that closes the sheet (empty for nothing and noteFailed); term is the
// corrected spelling.
QString writeBackMessage(WriteBackOutcome outcome, const QString &term);

} // namespace corvella
