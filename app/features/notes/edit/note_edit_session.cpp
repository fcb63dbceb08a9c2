/*
 * Keeps the state of one edit of a note's body in three flags: editing, dirty and saving. start
 * records the displayed text as the baseline, textChanged compares against it, and every way out
 * (a cancel without changes, a confirmed discard, a finished save) goes through end. Flags change
 * before the signals that announce them, so a slot reads the new state. save is a coroutine that
 * may finish after the session is destroyed, so after its wait it reaches the session only through
 * a guarded pointer.
 */
#include "features/notes/edit/note_edit_session.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "domain/notes/models/note_export.h"
#include "features/notes/providers/note_inline_edit_provider.h"
#include "logging/log.h"

namespace corvella {

// start turns this name into m_editRefined and save turns the flag back into a name, so the
// literals in all three places must stay the same.
QString editTargetColumn(const Note &note)
{
    return NoteExport::isSimpleNote(note) && !note.refinedText().isEmpty() ? QStringLiteral("refined_text")
                                                                           : QStringLiteral("original_text");
}

NoteEditSession::NoteEditSession(std::shared_ptr<NoteEditWriter> writer, NoteInlineEditNotifier *inlineEdit,
                                 QObject *parent)
    : QObject(parent)
    , m_writer(std::move(writer))
    , m_inlineEdit(inlineEdit)
{
}

void NoteEditSession::start(const Note &note)
{
    m_editRefined = editTargetColumn(note) == QLatin1String("refined_text");
    m_baseline = NoteExport::displayedBody(note);
    // The old values decide which signals go out below, once the flags and the baseline are set:
    // editingChanged only on entry, dirtyChanged only if an earlier edit had changes.
    const bool wasDirty = std::exchange(m_dirty, false);
    const bool wasEditing = std::exchange(m_editing, true);
    if (m_inlineEdit)
        m_inlineEdit->set(NoteInlineEdit{QString::fromLatin1(kTranscriptEditKey), false});
    if (!wasEditing)
        emit editingChanged();
    if (wasDirty)
        emit dirtyChanged();
}

void NoteEditSession::textChanged(const QString &text)
{
    if (!m_editing)
        return;
    // With the baseline "abc", typing "abcd" makes this true and is announced, "abcde" returns
    // early below, and going back to "abc" makes it false and is announced again.
    const bool dirty = text != m_baseline;
    if (dirty == m_dirty)
        return;
    m_dirty = dirty;
    if (m_inlineEdit && m_inlineEdit->edit() && m_inlineEdit->edit()->key == QLatin1String(kTranscriptEditKey))
        m_inlineEdit->set(m_inlineEdit->edit()->copyWith(dirty));
    emit dirtyChanged();
}

NoteEditSession::CancelStep NoteEditSession::cancel()
{
    if (m_saving)
        return CancelStep::ignored;
    if (m_dirty)
        return CancelStep::ask;
    end();
    return CancelStep::ended;
}

void NoteEditSession::answerDiscard(bool discard)
{
    if (discard && !m_saving)
        end();
}

void NoteEditSession::end()
{
    const bool wasEditing = std::exchange(m_editing, false);
    const bool wasDirty = std::exchange(m_dirty, false);
    setSaving(false);
    // The record is cleared only while it carries this key, so an inline edit under another key is
    // left alone.
    if (m_inlineEdit && m_inlineEdit->edit() && m_inlineEdit->edit()->key == QLatin1String(kTranscriptEditKey))
        m_inlineEdit->set(std::nullopt);
    if (wasDirty)
        emit dirtyChanged();
    if (wasEditing)
        emit editingChanged();
}

void NoteEditSession::setSaving(bool saving)
{
    if (m_saving == saving)
        return;
    m_saving = saving;
    emit savingChanged();
}

QCoro::Task<> NoteEditSession::save(Note note, QString text)
{
    if (m_saving)
        co_return;
    if (!m_dirty) {
        end();
        co_return;
    }
    QPointer<NoteEditSession> self(this);
    // Only the edited column is written, so that whatever else changed meanwhile (a title, a revoked share
    // link) is not put back from this page's copy; the editor's text goes in exactly as typed.
    const QJsonObject columns{{m_editRefined ? QStringLiteral("refined_text") : QStringLiteral("original_text"), text}};
    // The writer outlives a page that closes during the save: the list still takes the result.
    const std::shared_ptr<NoteEditWriter> writer = m_writer;
    setSaving(true);
    std::optional<Note> savedRow;
    try {
        auto writing = writer->updateColumns(note.id(), columns);
        savedRow = co_await std::move(writing);
    } catch (...) {
        const QString message = friendlyErrorMessage(std::current_exception());
        logLine(QStringLiteral("notes"), QStringLiteral("saving an edited note failed: ") + safeErrorText(std::current_exception()));
        if (self) {
            self->setSaving(false);
            emit self->saveFailed(message);
        }
        co_return;
    }
    if (savedRow)
        writer->replaceLocal(*savedRow);
    if (!self)
        co_return;
    // Announced while the editor is still there to say it; leaving edit mode takes the editor away.
    emit self->saved(l10nText(QStringLiteral("Note saved"), QStringLiteral("မှတ်စု သိမ်းပြီးပါပြီ")));
    // A slot connected to saved may have destroyed the session, so the pointer is checked again.
    if (self)
        self->end();
}

} // namespace corvella
