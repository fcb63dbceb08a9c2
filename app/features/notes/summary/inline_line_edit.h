#pragma once

// The one line of a note open for editing in place, and the rules every line editor follows: opening a line
// (asking first when another line holds an unsaved change), reporting the change, closing only its own
// edit, and what "Done" does with the field's text.

#include "features/notes/providers/note_inline_edit_provider.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvella::inline_line_edit {

inline const QString kSummaryKey = QStringLiteral("summary");

// Asks whether to throw away the open line's change; true: discard.
using ConfirmDiscard = std::function<QCoro::Task<bool>()>;

// Opens the line under key. When another line holds an unsaved change, asks first; "Keep editing" (or the
// notifier gone meanwhile) leaves everything as it was and answers false.
QCoro::Task<bool> open(QPointer<NoteInlineEditNotifier> edits, QString key, ConfirmDiscard confirm);
// Records whether the line's text differs from its text at opening; only for the line open now.
void markDirty(NoteInlineEditNotifier &edits, const QString &key, bool dirty);
// Closes the line under key; an edit that was replaced meanwhile is left open.
void close(NoteInlineEditNotifier &edits, const QString &key);
bool isOpen(const NoteInlineEditNotifier &edits, const QString &key);

// Whether the field differs from the line, spaces at either end aside.
bool isDirty(const QString &fieldText, const QString &lineText);
// What "Done" saves: the trimmed text, or none when it is empty or unchanged (the editor then just closes).
std::optional<QString> textToSave(const QString &fieldText, const QString &lineText);

} // namespace corvella::inline_line_edit
