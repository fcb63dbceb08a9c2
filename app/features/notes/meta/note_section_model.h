#pragma once

// What the views around a note's summary share: the note they show, the view's language, the provider scope
// they reach it through, and, for those that need them, the note's conversations (all of them, or only its
// documents), read as empty while they load or when they fail. Each change is told through changed().

#include "core/providers/scope_attached_object.h"
#include "domain/chat/models/chat_session.h"
#include "domain/notes/models/note.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <optional>

namespace corvella {

class AppLocalizations;
class NoteConversationsNotifier;

class NoteSectionModel : public ScopeAttachedObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant note READ noteValue WRITE setNoteValue NOTIFY changed)
    // The view's language code; the texts the model builds follow it.
    Q_PROPERTY(QString languageCode READ languageCode WRITE setLanguageCode NOTIFY changed)

public:
    enum class Conversations { none, all, documents };

    explicit NoteSectionModel(Conversations followed, QObject *parent = nullptr);
    ~NoteSectionModel() override;

    // For tests that build the model outside a QML engine.
    void attach(ProviderScope *scope);

    QVariant noteValue() const { return m_note ? QVariant::fromValue(*m_note) : QVariant(); }
    void setNoteValue(const QVariant &value);
    const QString &languageCode() const { return m_languageCode; }
    void setLanguageCode(const QString &code);

signals:
    void changed();

protected:
    // Once the scope is there, before the first changed() that follows it.
    virtual void attached(ProviderScope &) { }
    // When the note becomes another note (not when the same note is read again).
    virtual void noteSwitched() { }

    ProviderScope *scope() const { return m_scope; }
    const std::optional<Note> &note() const { return m_note; }
    // The catalogue of the view's language (English until the view says).
    const AppLocalizations &l10n() const;
    // The followed conversations of the note, newest first.
    QList<ChatSession> conversations() const;

    void attachTo(ProviderScope &scope) override;

private:
    void follow();

    Conversations m_followed;
    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_languageCode;
    ProviderWatch<NoteConversationsNotifier> m_conversations;
    QMetaObject::Connection m_conversationsConnection;
};

} // namespace corvella
