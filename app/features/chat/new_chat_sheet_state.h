#pragma once

#include "features/chat/new_chat_note_list_model.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace corvella {

// What the new-conversation sheet chooses: the whole library, or notes ticked in the picker (kept in the
// order ticked, also while the search hides them), and the start button's words. Fetching further notes
// turns the list's tail into "Retry" when a page brings nothing while more remain; typing clears that.
class NewChatSheetState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem *context MEMBER m_context NOTIFY choiceChanged)
    // "all" or "selected".
    Q_PROPERTY(QString scope READ scope WRITE setScope NOTIFY choiceChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIds NOTIFY choiceChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY choiceChanged)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY choiceChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY choiceChanged)
    Q_PROPERTY(NewChatNoteListModel *notes READ notes CONSTANT)
    // "loading", "error" or "ready".
    Q_PROPERTY(QString notesPhase READ notesPhase NOTIFY notesChanged)
    Q_PROPERTY(bool moreNotes READ moreNotes NOTIFY notesChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY notesChanged)
    Q_PROPERTY(bool loadMoreFailed READ loadMoreFailed NOTIFY notesChanged)
    // The line in place of an empty picker, empty while the picker has rows or a tail.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY notesChanged)
public:
    explicit NewChatSheetState(QObject *parent = nullptr);
    ~NewChatSheetState() override;

    void classBegin() override {}
    void componentComplete() override;
    void attachTo(ProviderScope &scope);

    QString scope() const { return m_scope; }
    void setScope(const QString &scope);
    QStringList selectedIds() const { return m_selected; }
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    QString startLabel() const;
    bool canStart() const;
    NewChatNoteListModel *notes() { return &m_notes; }
    QString notesPhase() const;
    bool moreNotes() const;
    bool loadingMore() const { return m_loadingMore; }
    bool loadMoreFailed() const { return m_loadMoreFailed; }
    QString emptyText() const;

    Q_INVOKABLE void toggle(const QString &noteId);
    // The tail came into view, or its Retry was tapped.
    Q_INVOKABLE void loadMoreNotes();
    Q_INVOKABLE void retryNotes();

signals:
    void choiceChanged();
    void notesChanged();

private:
    void follow();
    void rebuild();
    QCoro::Task<> fetchMore();

    QPointer<ProviderScope> m_providers;
    QPointer<QQuickItem> m_context;
    QMetaObject::Connection m_notesFollow;
    QMetaObject::Connection m_pagingFollow;
    NewChatNoteListModel m_notes;
    QString m_scope = QStringLiteral("all");
    QStringList m_selected;
    QString m_search;
    bool m_loadingMore = false;
    bool m_loadMoreFailed = false;
};

} // namespace corvella
