/*
 * Keeps a local copy of one note's dropped edits and exposes it as properties. Setting the scope
 * or the note id rebuilds the watch on the provider; each change of the notifier replaces the
 * copy, and announce() then compares the exposed values and signals the groups that differ.
 * Dismissing deletes through the provider layer and reloads the notifier before reporting back.
 */
#include "features/notes/dropped_edits/dropped_edit_notice_model.h"

#include "core/l10n/app_localizations.h"
#include "features/notes/dropped_edits/dropped_edit_texts.h"
#include "features/notes/providers/dropped_edits_provider.h"
#include "logging/log.h"

#include <QClipboard>
#include <QGuiApplication>

namespace corvella {

DroppedEditNoticeModel::DroppedEditNoticeModel(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

// Defined here, where DroppedEditsNotifier is a complete type; the header only forward declares
// it.
DroppedEditNoticeModel::~DroppedEditNoticeModel() = default;

void DroppedEditNoticeModel::attachTo(ProviderScope &scope)
{
    attach(&scope);
}

void DroppedEditNoticeModel::attach(ProviderScope *scope)
{
    // The first scope wins: later calls are ignored as long as that scope is alive.
    if (!scope || m_scope)
        return;
    m_scope = scope;
    follow();
}

void DroppedEditNoticeModel::setNoteId(const QString &noteId)
{
    if (noteId == m_noteId)
        return;
    m_noteId = noteId;
    emit noteIdChanged();
    follow();
}

void DroppedEditNoticeModel::setLanguageCode(const QString &code)
{
    if (code == m_languageCode)
        return;
    m_languageCode = code;
    emit languageCodeChanged();
    // The edits are unchanged, so comparing the values again is enough; there is no need to renew
    // the watch.
    announce();
}

QString DroppedEditNoticeModel::countText() const
{
    return droppedEditCountText(lookupAppLocalizations(m_languageCode.isEmpty() ? QStringLiteral("en") : m_languageCode),
                                count());
}

void DroppedEditNoticeModel::follow()
{
    // The old connection is cut before the watch is replaced, so the previous note's notifier can
    // no longer trigger a refresh. With no scope or an empty note id the watch stays empty and
    // refresh() clears the list.
    disconnect(m_connection);
    m_watch = {};
    if (m_scope && !m_noteId.isEmpty()) {
        m_watch = m_scope->watch(droppedEditsProvider, m_noteId);
        if (DroppedEditsNotifier *notifier = m_watch.get())
            m_connection = connect(notifier, &DroppedEditsNotifier::changed, this, &DroppedEditNoticeModel::refresh);
    }
    refresh();
}

void DroppedEditNoticeModel::refresh()
{
    DroppedEditsNotifier *notifier = m_watch.get();
    m_edits = notifier && notifier->state().hasValue() ? *notifier->state().value : QList<DroppedEdit>();
    announce();
}

void DroppedEditNoticeModel::announce()
{
    if (m_editsGroup.changedTo({shown(), count(), oldestText(), oldestSeq()}))
        emit editsChanged();
    if (m_countTextGroup.changedTo({countText()}))
        emit countTextChanged();
}

void DroppedEditNoticeModel::copyText(qint64 seq)
{
    for (const DroppedEdit &edit : std::as_const(m_edits)) {
        // A seq that is no longer in the list leaves the clipboard as it was.
        if (edit.seq == seq) {
            QGuiApplication::clipboard()->setText(edit.text);
            return;
        }
    }
}

void DroppedEditNoticeModel::dismiss(qint64 seq)
{
    // The task is dropped on purpose of not waiting: a QCoro coroutine keeps running without its
    // Task object.
    dismissTask(seq);
}

QCoro::Task<> DroppedEditNoticeModel::dismissTask(qint64 seq)
{
    QPointer<DroppedEditNoticeModel> self(this);
    QPointer<ProviderScope> scope = m_scope;
    // Without a scope nothing is deleted and dismissed is not emitted.
    if (!scope)
        co_return;
    QCoro::Task<> deleting = dismissDroppedEdit(*scope, seq);
    co_await std::move(deleting);
    // Both waits can outlive the model, so self is tested after each of them before members or
    // signals are used.
    if (!self)
        co_return;
    if (DroppedEditsNotifier *notifier = m_watch.get()) {
        QCoro::Task<> reading = notifier->reload();
        co_await std::move(reading);
    }
    if (self)
        emit self->dismissed(seq);
}

} // namespace corvella
