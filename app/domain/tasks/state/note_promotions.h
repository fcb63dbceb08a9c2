#pragma once

#include "core/state/async_value.h"
#include "domain/tasks/models/task.h"
#include "providers/provider_scope.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace corvella {

class CurrentUserNotifier;
class SignedInUserTracker;
class TasksRepository;

// The to-dos made from one note, and which of them belongs to an action item.
class NotePromotions
{
public:
    NotePromotions() = default;
    explicit NotePromotions(QList<Task> tasks);

    const QList<Task> &tasks() const { return m_tasks; }
    // The item's to-do: the one made from its id. Otherwise, unless the item has an id, some to-do has one
    // and the note's current item ids are unknown, the first to-do (by text, a later row of the same text
    // winning) whose normalised text reads the same and that was made without an item id, or from an item
    // the note no longer has.
    std::optional<Task> lookup(const std::optional<QString> &itemId, const QString &itemText,
                               const std::optional<QSet<QString>> &currentItemIds) const;

    // The form two to-do texts are compared in: trimmed, each run of white space one space, lower case.
    static QString normalize(const QString &text);

private:
    QList<Task> m_tasks;
    QHash<QString, Task> m_byItemId;
    // Exact text to to-do, in the order the texts first came; a later row of the same text replaces it.
    QList<QString> m_textOrder;
    QHash<QString, Task> m_byText;
};

// Per note: its to-dos, loaded when first read and again on reload(), after any change to them.
class NotePromotionsNotifier : public QObject
{
    Q_OBJECT
public:
    NotePromotionsNotifier(QString noteId, TasksRepository *repository, CurrentUserNotifier &user,
                           QObject *parent = nullptr);
    ~NotePromotionsNotifier() override;

    using State = AsyncValue<NotePromotions>;
    const State &state() const { return m_state; }
    void reload();

signals:
    void changed();

private:
    QCoro::Task<> load();

    QString m_noteId;
    TasksRepository *m_repository;
    std::unique_ptr<SignedInUserTracker> m_user;
    quint64 m_generation = 0;
    State m_state;
};

// Disposed once nothing watches it.
extern const ProviderFamily<NotePromotionsNotifier, QString> notePromotionsProvider;

// Makes the note's to-dos load again when something watches them; nothing when nobody does.
void reloadNotePromotions(ProviderScope &scope, const QString &noteId);

} // namespace corvella
