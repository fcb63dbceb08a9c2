/*
 * Supplies the default card hook, whose two methods ignore their arguments and answer none without
 * suspending, and the provider whose factory creates it as a plain NoteCardActions.
 */
#include "domain/notes/presentation/note_card_actions.h"

#include "providers/provider_scope.h"

namespace corvella {

NoteCardActions::~NoteCardActions() = default;

QCoro::Task<NoteCardAction> NoteCardActions::openActions(QPointer<QObject>, Note)
{
    co_return NoteCardAction::none;
}

QCoro::Task<NoteCardAction> NoteCardActions::showMenuAt(QPointer<QObject>, Note, QPointF)
{
    co_return NoteCardAction::none;
}

const Provider<NoteCardActions> noteCardActionsProvider{"noteCardActionsProvider",
    [](ProviderScope &) { return std::make_unique<NoteCardActions>(); }};

} // namespace corvella
