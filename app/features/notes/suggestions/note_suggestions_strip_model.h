#pragma once

// The suggestions strip of a note: follows the note's suggestions and chats, says what the strip shows (the
// loading bars, the host's fallback, or the tiles after the lead tiles), logs each distinct display once per
// run, and carries out a tap: the chat with the question, the existing chat, or a document.

#include "core/models/note_suggestion.h"
#include "domain/chat/models/chat_session.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QJsonArray>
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
class NoteSuggestionsNotifier;

class NoteSuggestionsStripModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ noteValue WRITE setNote NOTIFY noteChanged)
    // "simple", "summary" or "chat_sheet"; written into every event.
    Q_PROPERTY(QString surface READ surface WRITE setSurface NOTIFY inputsChanged)
    Q_PROPERTY(bool hideAsk READ hideAsk WRITE setHideAsk NOTIFY inputsChanged)
    // Set by a host that keeps taps to itself: the model then emits the request signals below instead of
    // opening chats.
    Q_PROPERTY(bool hostOpensDocuments MEMBER m_hostOpensDocuments NOTIFY inputsChanged)
    Q_PROPERTY(bool hostAsks MEMBER m_hostAsks NOTIFY inputsChanged)
    Q_PROPERTY(bool hostOpensSessions MEMBER m_hostOpensSessions NOTIFY inputsChanged)

    // "loading", "fallback" or "tiles".
    Q_PROPERTY(QString status READ status NOTIFY shownChanged)
    Q_PROPERTY(bool whoTile READ whoTile NOTIFY shownChanged)
    Q_PROPERTY(bool studyTiles READ studyTiles NOTIFY shownChanged)
    // One map per tile: label, hint, icon, ticked, ask, position.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY shownChanged)

public:
    explicit NoteSuggestionsStripModel(QObject *parent = nullptr);
    // For code that is not a view.
    explicit NoteSuggestionsStripModel(ProviderScope &scope, QObject *parent = nullptr);
    ~NoteSuggestionsStripModel() override;

    void classBegin() override { }
    void componentComplete() override;

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNote(const QVariant &note);
    void setNote(const Note &note);
    QString surface() const { return m_surface; }
    void setSurface(const QString &surface);
    bool hideAsk() const { return m_hideAsk; }
    void setHideAsk(bool hide);

    QString status() const;
    bool whoTile() const;
    bool studyTiles() const;
    QVariantList tiles() const;
    // The suggestions the tiles show, in their order.
    QList<NoteSuggestion> shown() const;

    // "More": the catalogue of everything the note can become.
    Q_INVOKABLE void openMore(QQuickItem *context);
    // A tap on the tile at this position.
    Q_INVOKABLE void open(int position, QQuickItem *context);
    // The same, awaited, for code that is not a view.
    QCoro::Task<> openAndWait(int position, QPointer<QQuickItem> context = {});
    // Rows of the event table written so far by this model, awaited (for code that is not a view).
    QCoro::Task<> recorded();

signals:
    void noteChanged();
    void inputsChanged();
    void shownChanged();
    void askRequested(const QString &question);
    void sessionRequested(const QString &sessionId);
    void documentRequested(const QVariantMap &request);
    void eventsWritten();

private:
    void follow();
    void update();
    QList<ChatSession> sessions() const;
    std::optional<NoteSuggestions> suggestions() const;
    void track(const QString &event, const QVariantMap &parameters);
    void recordEvents(QJsonArray rows);
    QCoro::Task<> insertEvents(QJsonArray rows);

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_surface = QStringLiteral("simple");
    bool m_hideAsk = false;
    bool m_hostOpensDocuments = false;
    bool m_hostAsks = false;
    bool m_hostOpensSessions = false;
    ProviderWatch<NoteSuggestionsNotifier> m_suggestions;
    ProviderWatch<NoteConversationsNotifier> m_sessions;
    QList<QMetaObject::Connection> m_connections;
    int m_pendingWrites = 0;
};

} // namespace corvella
