/*
 * Applies the editing rules to the one edit a notifier holds, made of a line's key and a dirty
 * flag. Opening replaces that edit, so only one line is open at a time, and the other calls act
 * only when the key matches.
 */
#include "features/notes/summary/inline_line_edit.h"

namespace corvella::inline_line_edit {

QCoro::Task<bool> open(QPointer<NoteInlineEditNotifier> edits, QString key, ConfirmDiscard confirm)
{
    if (!edits)
        co_return false;
    const std::optional<NoteInlineEdit> current = edits->edit();
    // Only another line with unsaved text needs the question. If no confirm function is given,
    // discard stays false and that line keeps its edit.
    if (current && current->key != key && current->dirty) {
        bool discard = false;
        if (confirm) {
            QCoro::Task<bool> asking = confirm();
            discard = co_await std::move(asking);
        }
        if (!discard || !edits)
            co_return false;
    }
    edits->set(NoteInlineEdit{key, false});
    co_return true;
}

void markDirty(NoteInlineEditNotifier &edits, const QString &key, bool dirty)
{
    const std::optional<NoteInlineEdit> &current = edits.edit();
    // Sets the notifier only when the flag flips, so typing on in a line already dirty does not
    // set it again.
    if (current && current->key == key && current->dirty != dirty)
        edits.set(current->copyWith(dirty));
}

void close(NoteInlineEditNotifier &edits, const QString &key)
{
    if (isOpen(edits, key))
        edits.set(std::nullopt);
}

bool isOpen(const NoteInlineEditNotifier &edits, const QString &key)
{
    return edits.edit() && edits.edit()->key == key;
}

bool isDirty(const QString &fieldText, const QString &lineText)
{
    return fieldText.trimmed() != lineText.trimmed();
}

std::optional<QString> textToSave(const QString &fieldText, const QString &lineText)
{
    const QString trimmed = fieldText.trimmed();
    // With the line "Buy milk", the field " Buy milk " or an empty field gives none, and "Buy oat
    // milk " gives "Buy oat milk". Clearing the field therefore never saves an empty line.
    if (trimmed.isEmpty() || trimmed == lineText.trimmed())
        return std::nullopt;
    return trimmed;
}

} // namespace corvella::inline_line_edit
