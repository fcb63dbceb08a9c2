/*
 * Connects the body's views to the rewriter, the diagnostics opener and the speaker naming found
 * in the provider scope. Until attachTo has run and a note is set, the getters return false, empty
 * or undefined and the actions do nothing. Changes in the rewriter and the naming are passed on as
 * this object's own signals, which make the views read the getters again.
 */
#include "features/notes/body/qml/note_body_actions.h"

#include "features/notes/body/qml/note_body_seams.h"
#include "domain/who_spoke/who_spoke.h"
#include "providers/provider_scope.h"

namespace corvella {

NoteBodyActions::NoteBodyActions(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

NoteBodyActions::~NoteBodyActions() = default;

void NoteBodyActions::attachTo(ProviderScope &scope)
{
    m_rewriter = &scope.read(noteRewriterProvider);
    m_diagnostics = &scope.read(audioDiagnosticsOpenerProvider);
    m_naming = &scope.read(speakerNamingProvider);
    connect(m_rewriter, &NoteRewriter::changed, this, &NoteBodyActions::rewriterChanged);
    connect(m_naming, &SpeakerNaming::whoSpokeVisibleChanged, this, &NoteBodyActions::whoSpokeShownChanged);
    // Bindings read before attaching hold the defaults, so both signals are sent once to make them
    // read the real values.
    emit rewriterChanged();
    emit whoSpokeShownChanged();
}

QVariant NoteBodyActions::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void NoteBodyActions::setNote(const QVariant &note)
{
    m_note = noteFromVariant(note);
    emit noteChanged();
    // rewriting and revealedText are looked up by the note's id, so a new note can change them
    // without any signal from the rewriter.
    emit rewriterChanged();
}

bool NoteBodyActions::rewriteAvailable() const
{
    return m_rewriter && m_rewriter->available();
}

bool NoteBodyActions::rewriting() const
{
    return m_rewriter && m_note && m_rewriter->rewriting(m_note->id());
}

QString NoteBodyActions::revealedText() const
{
    return m_rewriter && m_note ? m_rewriter->revealedText(m_note->id()) : QString();
}

QVariant NoteBodyActions::whoSpokeShown() const
{
    const std::optional<bool> shown = m_naming ? m_naming->whoSpokeVisible() : std::nullopt;
    // An invalid QVariant reaches QML as undefined, which keeps "not known" apart from false.
    return shown ? QVariant(*shown) : QVariant();
}

void NoteBodyActions::rewrite(QQuickItem *context)
{
    // A request made while this note is already being rewritten is dropped.
    if (m_rewriter && m_note && !rewriting())
        m_rewriter->rewrite(context, *m_note);
}

void NoteBodyActions::showDiagnostics(QQuickItem *context)
{
    if (m_diagnostics && m_note)
        m_diagnostics->show(context, m_note->id());
}

void NoteBodyActions::confirmSpeaker(QQuickItem *context, const QString &label, const QString &suggested)
{
    if (m_naming && m_note)
        m_naming->confirm(context, *m_note, label, suggested);
}

void NoteBodyActions::turnsShown()
{
    if (!m_naming || !m_note)
        return;
    const std::optional<WhoSpokeCard> card = whoSpokeOf(*m_note);
    if (card && card->done())
        m_naming->maybeSuggestNames(*m_note);
}

} // namespace corvella
