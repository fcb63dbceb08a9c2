#pragma once

// What the summary flow hands to parts of the app that come later: the to-dos that take a note's action items.
// Until that part replaces it in the provider scope, the items are only noted in the log.

#include "features/notes/summarize/note_summarize_flow.h"
#include "providers/provider.h"

#include <QObject>

namespace corvella {

class TodoPromoter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~TodoPromoter() override;
    // Adds one to-do per item, in their order, to the note's to-dos (in the note's folder when it has one).
    virtual QCoro::Task<> promoteFromNote(QString noteId, std::optional<QString> folderId, QList<PromotedTodoItem> items);
};
extern const Provider<TodoPromoter> todoPromoterProvider;

} // namespace corvella
