#pragma once

#include "domain/notes/presentation/note_card_actions.h"

namespace corvella {

class ProviderScope;

// The note card's gestures answered by the actions sheet and the context menu of this module's views.
class NoteCardActionsHook : public NoteCardActions
{
    Q_OBJECT
public:
    using NoteCardActions::NoteCardActions;

    QCoro::Task<NoteCardAction> openActions(QPointer<QObject> context, Note note) override;
    QCoro::Task<NoteCardAction> showMenuAt(QPointer<QObject> context, Note note, QPointF position) override;

private:
    QCoro::Task<NoteCardAction> ask(QPointer<QObject> context, Note note, std::optional<QPointF> position);
};

// Puts the hook behind noteCardActionsProvider in the scope.
void installNoteCardActions(ProviderScope &scope);

} // namespace corvella
