#pragma once

// Document mode of the chat about one note: writing a draft from the note, rewriting and translating it, and
// the next steps under it. The sheet owns one controller, made by the provider below, and shows what it holds;
// the controller reaches the sheet through NoteDocumentHost. The default shows a stored draft and writes
// nothing, until the app's set-up installs the part that writes.

#include "domain/chat/models/chat_document_args.h"
#include "domain/chat/models/chat_message.h"
#include "providers/provider.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace corvella {

class ProviderScope;

// What the controller reads and changes of the sheet that owns it.
class NoteDocumentHost
{
public:
    virtual ~NoteDocumentHost() = default;
    virtual ProviderScope *documentScope() const = 0;
    // Where toasts, dialogs and further sheets show.
    virtual QQuickItem *documentContext() const = 0;
    virtual std::optional<ChatDocumentArgs> documentRequest() const = 0;
    // The request in another language, after a translation.
    virtual void replaceDocumentRequest(ChatDocumentArgs request) = 0;
    virtual QString documentSessionId() const = 0;
    // The session the server made for a new draft.
    virtual void adoptDocumentSession(QString sessionId) = 0;
    // The stored messages of the session, oldest first (the instruction first).
    virtual QList<ChatMessage> storedDocumentThread() const = 0;
    virtual void reloadDocumentThread() = 0;
    virtual void refreshNoteConversationLists() = 0;
    virtual void followDocumentStream() = 0;
    // A question is being sent under the draft.
    virtual bool questionSending() const = 0;
};

class NoteDocumentController : public QObject
{
    Q_OBJECT
public:
    explicit NoteDocumentController(NoteDocumentHost &host, QObject *parent = nullptr);
    ~NoteDocumentController() override;

    // A new draft for the host's request, which names no session.
    virtual void generate();
    virtual void regenerate();
    virtual void translate();
    // Whether the open draft can be written again (Regenerate, Translate).
    virtual bool canRewrite() const;
    // The chips under the draft message: maps of id, icon, label, primary, busy, enabled.
    virtual QVariantList nextSteps(const ChatMessage &document) const;
    virtual void runNextStep(const QString &step, const ChatMessage &document);
    // Entering document mode or switching conversations: the busy and done flags and the error go.
    virtual void reset();

    bool writing() const { return m_writing; }
    const QString &draft() const { return m_draft; }
    bool keepDraft() const { return m_keepDraft; }
    const std::optional<QString> &error() const { return m_error; }
    bool errorRetryable() const { return m_errorRetryable; }
    bool regenerating() const { return m_regenerating; }
    bool translating() const { return m_translating; }
    // The stored thread moved: the streamed copy of the draft goes once the stored draft is there.
    void storedThreadChanged(const QList<ChatMessage> &stored);
    // Leaving document mode: the shown draft goes too.
    void clearDraft();

signals:
    // Writing, the draft, the error, and the busy and done flags.
    void changed();

protected:
    NoteDocumentHost &host() const { return m_host; }
    void setWriting(bool writing);
    void setDraft(const QString &draft, bool keep);
    void setError(std::optional<QString> error, bool retryable);
    void setRegenerating(bool on);
    void setTranslating(bool on);

private:
    NoteDocumentHost &m_host;
    bool m_writing = false;
    QString m_draft;
    bool m_keepDraft = false;
    std::optional<QString> m_error;
    bool m_errorRetryable = false;
    bool m_regenerating = false;
    bool m_translating = false;
};

// Makes the controller of one sheet.
class NoteDocumentMode : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~NoteDocumentMode() override;
    virtual std::unique_ptr<NoteDocumentController> make(NoteDocumentHost &host);
};

extern const Provider<NoteDocumentMode> noteDocumentModeProvider;

} // namespace corvella
