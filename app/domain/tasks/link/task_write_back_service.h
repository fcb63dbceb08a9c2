#pragma once

#include "domain/notes/models/note.h"
#include "domain/tasks/models/task.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace corvella {

// A to-do made from a note's action item keeps the item's id; reworded, it can carry the new words back
// into that note. Whether to do so without asking is the user's choice, kept on this device.
class TaskWriteBackService : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kAlwaysKey = "todo_write_back_always";

    explicit TaskWriteBackService(ProviderScope &scope, QObject *parent = nullptr);

    // The loaded note whose action item the to-do came from; none when the to-do names no item, the note is
    // not loaded, or the item is no longer among its action items.
    std::optional<Note> sourceNoteFor(const Task &task) const;
    // Puts the new words into the note's action item. True once the note store has saved the change or,
    // offline, queued it to send later; false when there is nothing to change or the store refused it.
    // Never throws.
    QCoro::Task<bool> writeBack(Task task, QString newText);
    // Whether edits go into the note without asking.
    QCoro::Task<bool> alwaysWriteBack();
    // Stores the choice; a failed write reaches the caller, so that it can show that it did not land.
    QCoro::Task<> setAlwaysWriteBack(bool on);

private:
    QPointer<ProviderScope> m_scope;
};

extern const Provider<TaskWriteBackService> taskWriteBackServiceProvider;

} // namespace corvella
