/*
 * Keeps the open inline edit of a note and announces real changes only.
 */
#include "features/notes/providers/note_inline_edit_provider.h"

namespace corvella {

void NoteInlineEditNotifier::set(std::optional<NoteInlineEdit> edit)
{
    // Setting the same key and dirty flag twice emits changed() once.
    if (edit == m_edit)
        return;
    m_edit = std::move(edit);
    emit changed();
}

const ProviderFamily<NoteInlineEditNotifier, QString> noteInlineEditProvider{
    "noteInlineEditProvider",
    [](ProviderScope &, const QString &) { return std::make_unique<NoteInlineEditNotifier>(); },
    ProviderLifetime::autoDispose};

} // namespace corvella
