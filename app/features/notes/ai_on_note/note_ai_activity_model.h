#pragma once

// The assistant's work on one note as a list: every chat, draft and practice set linked to the note, newest
// first. The note's block shows the first two with "See all n"; the sheet shows them all, also as a picker of
// earlier chats. Opening an entry reopens it where it belongs; deleting asks first (in the view), needs the
// backend, and removes the chat's messages, its links and the chat in that order.

#include "core/state/keyed_rows_model.h"
#include "core/state/property_group_values.h"
#include "domain/chat/models/chat_session.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QVariantList>

#include <QCoroTask>

#include <optional>

namespace corvella {

class NoteConversationsNotifier;

class NoteAiActivityModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The note, on the page and in the full sheet; none for the picker, which gets the id and title alone.
    Q_PROPERTY(QVariant note READ noteValue WRITE setNote NOTIFY inputsChanged)
    Q_PROPERTY(QString noteId READ noteId WRITE setNoteId NOTIFY inputsChanged)
    Q_PROPERTY(QString noteTitle MEMBER m_noteTitle NOTIFY inputsChanged)
    // The chat the picker's caller has open: its row reads "Current" and cannot be chosen.
    Q_PROPERTY(QString currentSessionId MEMBER m_currentSessionId NOTIFY inputsChanged)
    // Rows open and delete their entries (the block, the full sheet) rather than only being chosen (the picker).
    Q_PROPERTY(bool interactive READ interactive NOTIFY inputsChanged)

    // "loading", "error", "list" or "empty".
    Q_PROPERTY(QString status READ status NOTIFY loadStateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY loadStateChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // One row per entry under the role "row", keyed by its id: id, kind ("practise", "draft", "chat"),
    // kindLabel, title, subtitle, current.
    Q_PROPERTY(QAbstractListModel *rows READ rowsModel CONSTANT)
    // The first two, for the block on the note.
    Q_PROPERTY(QAbstractListModel *blockRows READ blockRowsModel CONSTANT)
    Q_PROPERTY(bool showsSeeAll READ showsSeeAll NOTIFY countChanged)
    Q_PROPERTY(QString seeAllText READ seeAllText NOTIFY countChanged)

public:
    static constexpr int kBlockRows = 2;

    explicit NoteAiActivityModel(QObject *parent = nullptr);
    // For code that is not a view.
    explicit NoteAiActivityModel(ProviderScope &scope, QObject *parent = nullptr);
    ~NoteAiActivityModel() override;

    void classBegin() override { }
    void componentComplete() override;

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNote(const QVariant &note);
    void setNote(const Note &note);
    QString noteId() const { return m_noteId; }
    void setNoteId(const QString &id);
    bool interactive() const { return m_note.has_value(); }

    QString status() const;
    QString errorMessage() const;
    int count() const { return int(sessions().size()); }
    QVariantList rows() const;
    QVariantList blockRows() const;
    QAbstractListModel *rowsModel() { return &m_rowList; }
    QAbstractListModel *blockRowsModel() { return &m_blockRowList; }
    bool showsSeeAll() const { return count() > kBlockRows; }
    QString seeAllText() const;
    // The session with this id, as last loaded.
    std::optional<ChatSession> session(const QString &id) const;

    // The confirmation's title for this entry: a draft or a chat.
    Q_INVOKABLE QString deleteTitle(const QString &sessionId) const;
    // Reopens the entry: a practice set in the practice sheet, a draft in document mode, a chat in the chat;
    // the chats inside the page's Ask AI column when it has one.
    Q_INVOKABLE void openEntry(const QString &sessionId, QQuickItem *context);
    // After the view's confirmation: needs the backend, deletes, reloads and says so.
    Q_INVOKABLE void deleteEntry(const QString &sessionId, QQuickItem *context);
    QCoro::Task<bool> deleteEntryAndWait(QString sessionId, QPointer<QQuickItem> context = {});
    Q_INVOKABLE void retry();

signals:
    void inputsChanged();
    // Loading, failed (and why), or loaded.
    void loadStateChanged();
    // How many entries there are, and the "See all" link.
    void countChanged();
    // A delete failed: the friendly text of the failure (the view shows it when it has no toast host).
    void deleteFailed(const QString &message);
    void deleted();

private:
    void follow();
    // Emits the signal of each group whose values changed.
    void refresh();
    QList<ChatSession> sessions() const;
    QVariantMap rowOf(const ChatSession &session, const QDateTime &now) const;
    QList<QVariantMap> rowMaps() const;

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_noteId;
    QString m_noteTitle;
    QString m_currentSessionId;
    ProviderWatch<NoteConversationsNotifier> m_sessions;
    QMetaObject::Connection m_sessionsConnection;
    PropertyGroupValues m_loadStateGroup;
    PropertyGroupValues m_countGroup;
    KeyedRowsModel m_rowList{QStringLiteral("id"), QByteArrayLiteral("row")};
    KeyedRowsModel m_blockRowList{QStringLiteral("id"), QByteArrayLiteral("row")};
};

} // namespace corvella
