#pragma once

// The note's action items: each with its to-do (ticked, opened, made from it one by one or all at once), its
// correction carried over to the to-do or asked about, and its removal.

#include "features/notes/extraction/qml/extraction_controller_base.h"
#include "domain/notes/summary_edits/summary_edit_service.h"
#include "domain/tasks/state/note_promotions.h"

#include <QVariantList>
#include <QVariantMap>

namespace corvella {

struct Task;

class ActionItemsController : public ExtractionControllerBase
{
    Q_OBJECT
    QML_ELEMENT
    // Rows: {key, id, hasId, text, owner, isTodo, done, editing}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY contentChanged)
    Q_PROPERTY(bool forced READ forced NOTIFY contentChanged)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    // The note's to-dos have loaded: until then no row offers a to-do action.
    Q_PROPERTY(bool promotionsLoaded READ promotionsLoaded NOTIFY contentChanged)
    // Items not yet to-dos; "Add all" shows while there is one.
    Q_PROPERTY(int notYetTodo READ notYetTodo NOTIFY contentChanged)
    // The address of the to-do sheet's component; empty while the to-do list offers none.
    Q_PROPERTY(QString todoSheetComponent READ todoSheetComponent CONSTANT)

public:
    explicit ActionItemsController(QObject *parent = nullptr);
    ~ActionItemsController() override;

    QVariantList rows() const { return m_rows; }
    bool forced() const { return m_forced; }
    QString title() const;
    bool promotionsLoaded() const;
    int notYetTodo() const { return m_notYetTodo.size(); }
    QString todoSheetComponent() const;

    // Makes the item of the key a to-do; "Add all" makes every item that is not one yet.
    Q_INVOKABLE void promote(const QString &key);
    Q_INVOKABLE void promoteAll();
    // Ticks or unticks the item's to-do; on a failure toggleFailed tells the row to follow the to-do again.
    Q_INVOKABLE void toggle(const QString &key);
    Q_INVOKABLE void openTodo(const QString &key);
    // The to-do sheet's answer: none when dismissed.
    Q_INVOKABLE void answerTodoSheet(const QVariant &result);
    Q_INVOKABLE void editItem(const QString &id, const QString &oldText, const QString &newText);
    // Asks first, then removes the item from the summary; its to-do stays.
    Q_INVOKABLE void deleteItem(const QString &id);
    Q_INVOKABLE void answerDelete(bool confirmed);

signals:
    // The base's change, as a signal of this class: Qt Quick follows properties only by signals of their own
    // class.
    void contentChanged();
    void toggleFailed(const QString &key);
    void todoSheetRequested(const QVariantMap &initial);
    void todoSheetAnswered();
    void confirmDeleteRequested(bool isTodo);
    void deleteAnswered();
    // Closes the item's editor once the removal is over, whatever its outcome.
    void deleteFinished(const QString &key);
    void divergenceRequested(const QString &reason, const QString &newText, const QVariantMap &todo);

protected:
    void rebuild() override;

private:
    std::optional<Task> todoOf(const QString &key) const;
    std::optional<OverviewActionItem> itemOf(const QString &key) const;
    QCoro::Task<> promoteTask(QList<OverviewActionItem> items, bool all);
    QCoro::Task<> toggleTask(QString key, Task todo);
    QCoro::Task<> openTodoTask(Task todo);
    QCoro::Task<> editTask(QString id, QString oldText, QString newText);
    QCoro::Task<> announceTask(SummaryEditOutcome outcome, QString newText, QPointer<SnackBarMessenger> messenger);
    QCoro::Task<> deleteTask(QString id);

    QVariantList m_rows;
    bool m_forced = false;
    QList<OverviewActionItem> m_notYetTodo;
    NoteFollow<NotePromotionsNotifier> m_promotions;
    QVariant m_todoSheetResult;
    bool m_deleteConfirmed = false;
};

} // namespace corvella
