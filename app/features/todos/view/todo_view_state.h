#pragma once

#include "core/state/keyed_rows_model.h"
#include "domain/tasks/presentation/tick_linger.h"
#include "domain/tasks/presentation/todo_sections.h"
#include "features/todos/sheet/todo_draft.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>

namespace corvella {

class ProviderScope;
class SnackBarMessenger;
class TasksNotifier;
class TodoSheetHandler;

// The to-do list of the notes screen's To-do segment: the open to-dos in their sections (overdue, the
// groups, completed), just-ticked rows held in place, a grouping kept for the view's life, keyboard
// selection in the table form, and what a row's tick, delete, actions, edit and the add button do. Sheets
// are opened by the view on request; a sheet's handler brings back what it closed with.
class TodoViewState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString source MEMBER m_source)
    // The item the view's messages are shown over.
    Q_PROPERTY(QQuickItem *context MEMBER m_context)
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY layoutChanged)
    Q_PROPERTY(QObject *rows READ rows CONSTANT)
    // "loading", "error", "empty" or "list".
    Q_PROPERTY(QString status READ status NOTIFY listChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    Q_PROPERTY(bool showGroupingBar READ showGroupingBar NOTIFY listChanged)
    Q_PROPERTY(bool showAllDone READ showAllDone NOTIFY listChanged)
    Q_PROPERTY(bool showTableHeader READ showTableHeader NOTIFY listChanged)
    // [{mode, label, selected}] in the order of the groupings.
    Q_PROPERTY(QVariantList groupingChips READ groupingChips NOTIFY groupingChanged)
    Q_PROPERTY(bool completedExpanded READ completedExpanded NOTIFY listChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    // The table form from this width of the view.
    static constexpr int kTableWidth = 808;

    explicit TodoViewState(QObject *parent = nullptr);
    ~TodoViewState() override;

    // Tests: the view over this scope, without a screen.
    void attach(ProviderScope *scope);
    void classBegin() override {}
    void componentComplete() override;

    bool wide() const { return m_wide; }
    void setWide(bool wide);
    QObject *rows() { return &m_rows; }
    QString status() const;
    QString errorText() const;
    bool showGroupingBar() const { return m_openRows > 0; }
    bool showAllDone() const { return m_openRows == 0 && !m_sections.completed.isEmpty(); }
    bool showTableHeader() const { return m_wide && m_openRows > 0; }
    QVariantList groupingChips() const;
    TodoGrouping grouping() const { return m_grouping; }
    bool completedExpanded() const { return m_completedExpanded; }
    QString selectedId() const { return m_selectedId; }
    bool refreshing() const { return m_refreshing; }
    const QStringList &rowOrder() const { return m_sections.rowOrder; }
    const std::optional<TodoDraft> &keptAddDraft() const { return m_keptAdd; }

    // The text shown in a sheet whose save failed: the offline wording for a transient failure.
    static QString saveProblem(const std::exception_ptr &error);

    Q_INVOKABLE void setGrouping(int mode);
    Q_INVOKABLE void toggleCompleted();
    Q_INVOKABLE void select(const QString &id);
    // The table form's keys; true when the key was used.
    Q_INVOKABLE bool handleKey(int key, bool autoRepeat);
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void remove(const QString &id);
    Q_INVOKABLE void openActions(const QString &id);
    Q_INVOKABLE void openMenu(const QString &id, const QPointF &at);
    // "open", "edit" or "delete"; nothing for an empty action.
    Q_INVOKABLE void runAction(const QString &id, const QString &action);
    Q_INVOKABLE void edit(const QString &id);
    Q_INVOKABLE void addManual();
    Q_INVOKABLE void rowExited(const QString &id);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void retry() { refresh(); }

    // Tests and the flows: a to-do on the lists by id.
    std::optional<Task> taskById(const QString &id) const;
    QCoro::Task<> toggleTask(Task task);
    QCoro::Task<> deleteTask(Task task);
    QCoro::Task<> editTask(Task task, std::optional<TodoDraft> resume);
    QCoro::Task<> offerWriteBack(Task before, QString newText);
    QCoro::Task<> addManualTask();

signals:
    void layoutChanged();
    void listChanged();
    void groupingChanged();
    void selectionChanged();
    void refreshingChanged();
    // The view opens the add and edit sheet with these properties (its handler among them) and hands what
    // it closed with to handler.finish.
    void sheetRequested(const QVariantMap &properties);
    // The view opens "Update the note too?" for the request and calls request.finish once it has gone.
    void writeBackRequested(QObject *request);
    // info: {text, hasNote, noteTitle}; the view runs the chosen action through runAction.
    void actionsRequested(const QString &id, const QVariantMap &info);
    void menuRequested(const QString &id, const QVariantMap &info, const QPointF &at);
    void navigate(const QString &route);

private:
    void rebuild();
    void setSelected(const QString &id);
    QVariantMap actionInfo(const Task &task) const;
    QPointer<SnackBarMessenger> messenger() const;
    TasksNotifier *notifier() const;
    void track(const QString &event, const QVariantMap &properties) const;
    QCoro::Task<std::optional<QString>> saveEdit(Task task, TodoDraft draft);
    QCoro::Task<std::optional<QString>> saveAdd(TodoDraft draft);
    QCoro::Task<QVariant> openSheet(QVariantMap properties, TodoSheetHandler *handler);

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_context;
    QString m_source;
    bool m_wide = false;
    TodoGrouping m_grouping = TodoGrouping::date;
    bool m_completedExpanded = false;
    TickLinger m_linger;
    QString m_selectedId;
    std::optional<TodoDraft> m_keptAdd;
    bool m_refreshing = false;
    bool m_tracked = false;
    TodoSections m_sections;
    int m_openRows = 0;
    KeyedRowsModel m_rows{QStringLiteral("key"), "row"};
};

} // namespace corvella
