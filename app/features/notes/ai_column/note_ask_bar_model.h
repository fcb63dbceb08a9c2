#pragma once

// The sticky ask bar at the foot of a note page: a composer that only takes taps and opens the chat about the
// note, resuming the note's first chat that is not a document.

#include "domain/chat/models/chat_session.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace corvella {

class NoteConversationsNotifier;

// The first chat of the list (in its own order) that is not a document; none when there is none.
std::optional<ChatSession> askBarSession(const QList<ChatSession> &sessions);
// The analytics parameters of a tap: the surface, the note's presentation ("legacy" for a note without one) and
// whether the note has any chats.
QVariantMap askBarTapParameters(const Note &note, const QString &surface, bool hasSessions);

class NoteAskBarModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ noteValue WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(QString surface MEMBER m_surface NOTIFY surfaceChanged)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(QString resumedSessionId READ resumedSessionId NOTIFY sessionsChanged)

public:
    explicit NoteAskBarModel(QObject *parent = nullptr);
    // For code that is not a view.
    explicit NoteAskBarModel(ProviderScope &scope, QObject *parent = nullptr);
    ~NoteAskBarModel() override;

    void classBegin() override { }
    void componentComplete() override;

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNote(const QVariant &note);
    void setNote(const Note &note);
    void setSurface(const QString &surface) { m_surface = surface; }
    QString hint() const;
    QString resumedSessionId() const;

    // Tracks the tap and opens the chat about the note (in the page's column when it has one).
    Q_INVOKABLE void tap(QQuickItem *context);

signals:
    void noteChanged();
    void surfaceChanged();
    void sessionsChanged();

private:
    void follow();
    QList<ChatSession> sessions() const;

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_surface = QStringLiteral("simple");
    ProviderWatch<NoteConversationsNotifier> m_sessions;
    QMetaObject::Connection m_sessionsConnection;
};

} // namespace corvella
