#pragma once

#include "features/chat/chat_session_list_model.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>

#include <map>

namespace corvella {

class ChatPreviewsNotifier;

// The Ask AI tab: the user's conversations under day headers with their previews, paged in as the list is
// scrolled (and at once while fewer than 8 are loaded), whether there are notes, the header's line, and the
// ways to start or open a conversation. In its list-only form (the list pane beside an open conversation) it
// marks the selected conversation and closes the chat side pages when that one is deleted.
class ChatHomeState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QQuickItem *context MEMBER m_context NOTIFY setupChanged)
    Q_PROPERTY(bool listOnly MEMBER m_listOnly NOTIFY setupChanged)
    Q_PROPERTY(QString selectedId READ selectedId WRITE setSelectedId NOTIFY setupChanged)
    Q_PROPERTY(ChatSessionListModel *sessions READ sessions CONSTANT)

    // "skeleton", "error", "empty" or "list".
    Q_PROPERTY(QString body READ body NOTIFY listChanged)
    // "yes", "no" or "unknown".
    Q_PROPERTY(QString hasNotes READ hasNotes NOTIFY countsChanged)
    Q_PROPERTY(bool showComposer READ showComposer NOTIFY listChanged)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY countsChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY listChanged)
    Q_PROPERTY(bool errorIsTransient READ errorIsTransient NOTIFY listChanged)
    // The newest conversation, empty while none is loaded.
    Q_PROPERTY(QString newestSessionId READ newestSessionId NOTIFY listChanged)
    // Maps of icon, label and prompt: the first four above the list, all eight on the empty screen.
    Q_PROPERTY(QVariantList gridPrompts READ gridPrompts NOTIFY countsChanged)
    Q_PROPERTY(QVariantList allPrompts READ allPrompts NOTIFY countsChanged)
    // The label of today's day header, which is drawn in the accent colour.
    Q_PROPERTY(QString todayLabel READ todayLabel NOTIFY countsChanged)
public:
    explicit ChatHomeState(QObject *parent = nullptr);
    ~ChatHomeState() override;

    void classBegin() override {}
    void componentComplete() override;
    // Used by componentComplete with the item's scope, and by tests.
    void attachTo(ProviderScope &scope);

    QString selectedId() const { return m_selectedId; }
    void setSelectedId(const QString &id);
    ChatSessionListModel *sessions() { return &m_model; }
    QString body() const;
    QString hasNotes() const;
    bool showComposer() const;
    QString headerLine() const;
    bool hasMore() const;
    bool errorIsTransient() const;
    QString newestSessionId() const;
    QVariantList gridPrompts() const;
    QVariantList allPrompts() const;
    QString todayLabel() const;

    // The list was scrolled: within 600 px of its end the next page is asked for.
    Q_INVOKABLE void listScrolled(double contentY, double maxContentY);
    Q_INVOKABLE void loadMore();
    // Pull to refresh: the note count and a fresh first page; a failure keeps what the list has.
    Q_INVOKABLE void refresh();
    // Retry of a list that could not be read.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void openSession(const QString &sessionId);
    // A prompt chip: today's conversation that asked it, else a new all-notes one asking it.
    Q_INVOKABLE void startChatFromChip(const QVariantMap &prompt);
    // The tap-mode composer: a new all-notes conversation with its composer focused.
    Q_INVOKABLE void openComposer();
    // Opens "/conversation/new" with these arguments; the first prompt is handed over to be sent first.
    Q_INVOKABLE void createSession(const QString &scope, const QStringList &noteIds, const QString &firstPrompt,
                                   const QString &title, bool autofocus);
    // A conversation was deleted from the list.
    Q_INVOKABLE void closeIfOpen(const QString &sessionId);
    // "Create your first note".
    Q_INVOKABLE void goHome();

signals:
    void setupChanged();
    void listChanged();
    void countsChanged();

private:
    void follow();
    void followPreviews();
    void sessionsMoved();
    QList<ChatSession> loaded() const;
    double windowWidth() const;

    QPointer<ProviderScope> m_scope;
    QPointer<QQuickItem> m_context;
    bool m_listOnly = false;
    QString m_selectedId;
    ChatSessionListModel m_model;
    QList<QMetaObject::Connection> m_follows;
    std::map<int, ProviderWatch<ChatPreviewsNotifier>> m_previews;
    bool m_pageQueued = false;
    bool m_attached = false;
};

} // namespace corvella
