#pragma once

#include "domain/tasks/presentation/tick_linger.h"
#include "features/todos/sheet/todo_draft.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

namespace corvella {

class ProviderScope;
class TasksNotifier;

// The first n to-dos by urgency (overdue, then due today, each earlier first, then the rest), keeping the
// given order among equals.
QList<Task> mostUrgent(const QList<Task> &tasks, int n, const QDateTime &now = QDateTime::currentDateTime());

// The home screen's to-do block: the most urgent open to-dos, ticked in place with a linger of its own, the
// open and overdue counts, adding a to-do and a way to the whole list. Counts come from the open list, not
// from the rows on show.
class TasksPreviewState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY previewChanged)
    Q_PROPERTY(bool asCard READ asCard WRITE setAsCard NOTIFY previewChanged)
    Q_PROPERTY(QQuickItem *context MEMBER m_context)
    // Each {key, leaving, hasNote, noteId, task: todoRowData}.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY previewChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY previewChanged)
    Q_PROPERTY(bool hasAny READ hasAny NOTIFY previewChanged)
    Q_PROPERTY(int openCount READ openCount NOTIFY previewChanged)
    Q_PROPERTY(int overdueCount READ overdueCount NOTIFY previewChanged)
    Q_PROPERTY(int moreCount READ moreCount NOTIFY previewChanged)
    // "12 open" and "3 overdue", the card's summary.
    Q_PROPERTY(QString openText READ openText NOTIFY previewChanged)
    Q_PROPERTY(QString overdueText READ overdueText NOTIFY previewChanged)
    Q_PROPERTY(QString moreText READ moreText NOTIFY previewChanged)

public:
    explicit TasksPreviewState(QObject *parent = nullptr);
    ~TasksPreviewState() override;

    void attach(ProviderScope *scope);
    void classBegin() override {}
    void componentComplete() override;

    int limit() const { return m_limit; }
    void setLimit(int limit);
    bool asCard() const { return m_asCard; }
    void setAsCard(bool asCard);
    QVariantList rows() const { return m_rows; }
    bool loaded() const;
    bool hasAny() const;
    int openCount() const;
    int overdueCount() const;
    int moreCount() const;
    QString openText() const;
    QString overdueText() const;
    QString moreText() const;

    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void rowExited(const QString &id);
    Q_INVOKABLE void open(const QString &id);
    // Opens the add sheet through the view (sheetRequested).
    Q_INVOKABLE void add();
    Q_INVOKABLE void seeAll();

    QCoro::Task<> toggleTask(Task task);
    QCoro::Task<> addTask();

signals:
    void previewChanged();
    // As the to-do view's: the view opens the add sheet and hands what it closed with to handler.finish.
    void sheetRequested(const QVariantMap &properties);
    // The view replaces the shown page with the route ("/notes") or pushes it ("/note/…").
    void goTo(const QString &route);
    void push(const QString &route);

private:
    void rebuild();
    TasksNotifier *notifier() const;
    QCoro::Task<std::optional<QString>> saveAdd(TodoDraft draft);

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_context;
    int m_limit = 3;
    bool m_asCard = false;
    TickLinger m_linger;
    QVariantList m_rows;
};

} // namespace corvella
