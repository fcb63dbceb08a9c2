/*
 * Keeps the body card's derived values in step with its inputs. A setter stores its input and
 * calls recompute, which rebuilds the label, texts and turns flag from the note and then calls
 * announce to signal the groups that differ. The setter's own signal comes last, so its handlers
 * already see the new derived values. Copy builds its text on demand from the same note and flags.
 */
#include "features/notes/body/qml/note_body_card_model.h"

#include "core/l10n/app_localizations.h"
#include "core/config/env.h"
#include "domain/notes/models/note_export.h"
#include "domain/notes/presentation/note_time_phrases.h"

#include <QClipboard>
#include <QGuiApplication>

namespace corvella {

NoteBodyCardModel::NoteBodyCardModel(QObject *parent)
    : QObject(parent)
{
    // Gives the label its text before any note is set.
    recompute();
}

QVariant NoteBodyCardModel::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void NoteBodyCardModel::setNote(const QVariant &note)
{
    m_note = noteFromVariant(note);
    recompute();
    emit noteChanged();
}

void NoteBodyCardModel::setSimple(bool simple)
{
    if (m_simple == simple)
        return;
    m_simple = simple;
    recompute();
    emit simpleChanged();
}

void NoteBodyCardModel::setTypewriterText(const QString &text)
{
    if (m_typewriterText == text)
        return;
    m_typewriterText = text;
    recompute();
    emit typewriterTextChanged();
}

void NoteBodyCardModel::setPlainTranscript(bool plain)
{
    if (m_plainTranscript == plain)
        return;
    m_plainTranscript = plain;
    // No stored text depends on this flag, but showsTurns does, and announce inside recompute is
    // what signals its change.
    recompute();
    emit plainTranscriptChanged();
}

void NoteBodyCardModel::setWhoSpokeShown(const QVariant &shown)
{
    if (m_whoSpokeShown == shown)
        return;
    m_whoSpokeShown = shown;
    recompute();
    emit whoSpokeShownChanged();
}

void NoteBodyCardModel::setLanguageCode(const QString &code)
{
    if (m_languageCode == code)
        return;
    // The code itself is not used to pick a language: recompute takes the texts from the current
    // locale, so that locale must be switched before this is set.
    m_languageCode = code;
    recompute();
    emit languageCodeChanged();
}

std::optional<bool> NoteBodyCardModel::shownFlag() const
{
    // toBool on an undefined value would give false and turn "not known" into "not shown".
    if (m_whoSpokeShown.typeId() != QMetaType::Bool)
        return std::nullopt;
    return m_whoSpokeShown.toBool();
}

void NoteBodyCardModel::recompute()
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    if (!m_note) {
        // Without a note nothing is styled, so the label reads ORIGINAL whatever m_simple holds.
        m_label = bodyLabelText(l10n, m_simple, false);
        m_displayedBody.clear();
        m_shownText.clear();
        m_sizeText.clear();
        m_turnsPossible = false;
        announce();
        return;
    }
    m_label = bodyLabelText(l10n, m_simple, isStyledNote(*m_note));
    m_displayedBody = NoteExport::displayedBody(*m_note);
    m_shownText = m_typewriterText.isEmpty() ? m_displayedBody : m_typewriterText;
    // Measured on the full body, not on the partial text, so the size line stays still while a
    // rewrite is being revealed.
    m_sizeText = bodySizeText(l10n, m_displayedBody);
    const std::optional<WhoSpokeCard> card = whoSpokeOf(*m_note);
    // A note without segments cannot show turns, so it takes no place in the cache.
    const bool match = !m_note->segments().isEmpty() && m_segmentsMatch.matches(*m_note);
    // The corvella:: prefix is needed because the member turnsPossible() hides the free function
    // of that name.
    m_turnsPossible = !m_displayedBody.isEmpty()
        && corvella::turnsPossible(*m_note, card, TurnsInputs{m_simple, !m_typewriterText.isEmpty(), match, shownFlag()});
    announce();
}

void NoteBodyCardModel::announce()
{
    // Runs after all fields are assigned, so a handler of one signal does not meet stale values
    // from another group.
    if (m_labelGroup.changedTo({m_label}))
        emit labelChanged();
    if (m_bodyTextGroup.changedTo({m_sizeText, m_shownText, emptyBody()}))
        emit bodyTextChanged();
    if (m_turnsGroup.changedTo({m_turnsPossible, showsTurns()}))
        emit turnsChanged();
    if (m_sharedGroup.changedTo({shared()}))
        emit sharedChanged();
    if (m_createdGroup.changedTo({createdLine()}))
        emit createdTextChanged();
}

QString NoteBodyCardModel::copy()
{
    if (!m_note)
        return {};
    // Usually answered from the cache, since recompute has already asked about the same version of
    // a note with segments.
    const bool match = m_segmentsMatch.matches(*m_note);
    // An unknown whoSpokeShown counts as false here, so speaker names are left out of the copy
    // until it is known to be true.
    const CopyPlan plan = copyPlan(l10nForCurrentLocale(), *m_note, whoSpokeOf(*m_note), m_plainTranscript,
                                   shownFlag().value_or(false), match);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // An empty message tells the caller that nothing was copied.
    if (!clipboard)
        return {};
    clipboard->setText(plan.text);
    return plan.message;
}

bool NoteBodyCardModel::diagnosticsAllowed(bool staff) const
{
    // Without a loaded environment the flavour is unknown: treated as a production build.
    return staff || (Env::isLoaded() && Env::flavor() != Flavor::prod);
}

QString NoteBodyCardModel::createdLine() const
{
    if (!m_note)
        return {};
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const QString date = formatNoteDateTime(l10n, m_note->createdAt().toDateTime().toLocalTime());
    return l10n.text(QStringLiteral("Created · ") + date, QStringLiteral("ဖန်တီးချိန် · ") + date);
}

} // namespace corvella
