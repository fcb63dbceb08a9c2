#pragma once

#include "features/notes/summarize/summarize_seams.h"

#include <QPointer>

namespace corvella {

class ProviderScope;

// A summary's "Add all" making the note's action items real to-dos, each once.
class TasksTodoPromoter : public TodoPromoter
{
    Q_OBJECT
public:
    explicit TasksTodoPromoter(ProviderScope *scope, QObject *parent = nullptr);

    QCoro::Task<> promoteFromNote(QString noteId, std::optional<QString> folderId, QList<PromotedTodoItem> items) override;

private:
    QPointer<ProviderScope> m_scope;
};

// Puts the to-do list in place of the do-nothing stand-in that the summary's "Add all" starts with.
void installTasksTodoPromoter(ProviderScope &scope);

} // namespace corvella
