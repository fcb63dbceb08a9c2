/*
 * Holds the state of a note's draft (its text, error and busy flags) and announces changes to it
 * through one signal, while the writing actions here do nothing beyond a log line. A subclass does
 * the writing and reports through the protected setters, most of which stay silent when the value
 * is unchanged. The provider at the end supplies the factory that makes this plain controller, and
 * an override can supply another.
 */
#include "note_document_mode.h"

#include "logging/log.h"
#include "providers/provider_scope.h"

namespace corvella {

NoteDocumentController::NoteDocumentController(NoteDocumentHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

NoteDocumentController::~NoteDocumentController() = default;

void NoteDocumentController::generate()
{
    logLine(QStringLiteral("noteChat"), QStringLiteral("writing drafts is not available"));
}

void NoteDocumentController::regenerate() { }

void NoteDocumentController::translate() { }

bool NoteDocumentController::canRewrite() const
{
    return false;
}

QVariantList NoteDocumentController::nextSteps(const ChatMessage &) const
{
    return {};
}

void NoteDocumentController::runNextStep(const QString &, const ChatMessage &) { }

void NoteDocumentController::reset()
{
    // The writing flag, the draft text and its keep flag are left as they are; dropping the draft
    // is the job of clearDraft.
    m_error.reset();
    m_errorRetryable = false;
    m_regenerating = false;
    m_translating = false;
    emit changed();
}

void NoteDocumentController::storedThreadChanged(const QList<ChatMessage> &stored)
{
    // Only a finished draft marked to be kept is dropped here. While writing is on, an answer
    // already in the stored thread must not wipe the text that is streaming in.
    if (!m_keepDraft || m_writing)
        return;
    const bool holdsDraft = std::any_of(stored.cbegin(), stored.cend(), [](const ChatMessage &message) {
        return message.role == QLatin1String("assistant");
    });
    if (holdsDraft)
        setDraft(QString(), false);
}

void NoteDocumentController::clearDraft()
{
    setDraft(QString(), false);
}

void NoteDocumentController::setWriting(bool writing)
{
    if (m_writing == writing)
        return;
    m_writing = writing;
    emit changed();
}

void NoteDocumentController::setDraft(const QString &draft, bool keep)
{
    if (m_draft == draft && m_keepDraft == keep)
        return;
    m_draft = draft;
    m_keepDraft = keep;
    emit changed();
}

void NoteDocumentController::setError(std::optional<QString> error, bool retryable)
{
    m_error = std::move(error);
    // Read after the move above, so this looks at the new error: clearing the error makes
    // retryable false whatever was passed.
    m_errorRetryable = m_error && retryable;
    emit changed();
}

void NoteDocumentController::setRegenerating(bool on)
{
    if (m_regenerating == on)
        return;
    m_regenerating = on;
    emit changed();
}

void NoteDocumentController::setTranslating(bool on)
{
    if (m_translating == on)
        return;
    m_translating = on;
    emit changed();
}

NoteDocumentMode::~NoteDocumentMode() = default;

std::unique_ptr<NoteDocumentController> NoteDocumentMode::make(NoteDocumentHost &host)
{
    return std::make_unique<NoteDocumentController>(host);
}

const Provider<NoteDocumentMode> noteDocumentModeProvider{"noteDocumentModeProvider", [](ProviderScope &) {
    return std::make_unique<NoteDocumentMode>();
}};

} // namespace corvella
