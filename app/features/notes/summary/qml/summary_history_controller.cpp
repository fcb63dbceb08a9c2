/*
 * Feeds the summary history sheet: it turns the note's current summary and saved versions into
 * rows, and runs restores and reports their result. Attaching a scope builds the restorer and
 * listens to the notes list, while the versions watch also needs a note id, so scope and id may
 * arrive in either order. Changes from both sources lead to refresh(), which updates the rows and
 * emits for the value groups that differ. A restore reaches the scope through guarded calls, so it
 * does not depend on the sheet staying open.
 */
#include "features/notes/summary/qml/summary_history_controller.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "features/notes/summary/summary_texts.h"
#include "domain/notes/summary_edits/note_todo_mirror.h"
#include "domain/notes/summary_edits/overview_versions_repository.h"
#include "domain/notes/summary_edits/overview_versions_notifier.h"
#include "domain/notes/summary_edits/overview_has_versions_notifier.h"
#include "logging/log.h"

namespace corvella {

struct SummaryHistoryController::Watches
{
    ProviderWatch<OverviewVersionsNotifier> versions;
    // Replaced whenever watch() runs, while notesChanged is made in attach() and outlives a change
    // of note.
    QMetaObject::Connection versionsChanged;
    QMetaObject::Connection notesChanged;
};

SummaryHistoryController::SummaryHistoryController(QObject *parent)
    : ScopeAttachedObject(parent)
    , m_watches(std::make_unique<Watches>())
{ }

SummaryHistoryController::~SummaryHistoryController()
{
    // QObject's own destructor drops connections only after this class's members are gone, so a
    // signal sent during that teardown could run refresh() on destroyed members.
    QObject::disconnect(m_watches->versionsChanged);
    QObject::disconnect(m_watches->notesChanged);
}

namespace {

// The note's versions and the notes list in the sheet's scope, while it is there.
class HistoryRestoreCalls final : public SummaryRestoreCalls
{
public:
    explicit HistoryRestoreCalls(ProviderScope *scope)
        : m_scope(scope)
    {
    }

    QCoro::Task<> restore(QString versionId) override { return restoreIn(m_scope, std::move(versionId)); }
    QCoro::Task<> refresh(QString noteId) override { return refreshIn(m_scope, std::move(noteId)); }

private:
    // Coroutines of their own: a restore goes on after its sheet, and may outlive the scope it reads.
    static QCoro::Task<> restoreIn(QPointer<ProviderScope> guarded, QString versionId)
    {
        // Throwing keeps a restore that never ran from passing as finished. refreshIn returns
        // quietly instead, since without a scope there is nothing left to update.
        if (!guarded)
            throw std::runtime_error("the app is closing");
        QCoro::Task<> restoring = guarded->read(overviewVersionsRepositoryProvider).restore(versionId);
        co_await std::move(restoring);
    }
    static QCoro::Task<> refreshIn(QPointer<ProviderScope> guarded, QString noteId)
    {
        if (!guarded)
            co_return;
        QCoro::Task<> refreshing = guarded->read(notesProvider).edits().refreshOne(noteId);
        co_await std::move(refreshing);
        // The scope may have gone during the wait, so it is checked again before the next read.
        if (!guarded)
            co_return;
        guarded->read(noteTodoMirrorProvider).invalidate(noteId);
        // Reloads the versions only where the scope already holds a notifier for this note; the
        // same goes for the check below.
        if (guarded->exists(overviewVersionsProvider, noteId))
            guarded->read(overviewVersionsProvider, noteId).reload();
        if (guarded->exists(overviewHasVersionsProvider, noteId))
            guarded->read(overviewHasVersionsProvider, noteId).reload();
    }

    QPointer<ProviderScope> m_scope;
};

} // namespace

void SummaryHistoryController::attachTo(ProviderScope &scope)
{
    attach(&scope);
}

void SummaryHistoryController::attach(ProviderScope *scope)
{
    // While the first scope lives, later calls are ignored, so the notes signal is connected once
    // and a restorer in use is not replaced.
    if (!scope || m_scope)
        return;
    m_scope = scope;
    m_restorer = std::make_shared<SummaryRestorer>(std::make_shared<HistoryRestoreCalls>(scope));
    m_watches->notesChanged =
        connect(&scope->read(notesProvider), &NotesNotifier::stateChanged, this, &SummaryHistoryController::refresh);
    // Picks up a note id that was set before the scope came.
    watch();
}

void SummaryHistoryController::watch()
{
    // The old connection goes before the old watch is released, so the previous note's notifier
    // can no longer trigger a refresh.
    QObject::disconnect(m_watches->versionsChanged);
    m_watches->versions = {};
    if (m_scope && !m_noteId.isEmpty()) {
        try {
            m_watches->versions = m_scope->watch(overviewVersionsProvider, m_noteId);
            m_watches->versionsChanged = connect(m_watches->versions.get(), &OverviewVersionsNotifier::changed, this,
                                                 &SummaryHistoryController::refresh);
        } catch (...) {
            // The watch stays empty after a throw, and the refresh below can still show the
            // current summary from the notes list.
            logLine(QStringLiteral("SummaryHistory"), QStringLiteral("versions unavailable: ")
                                                          + safeErrorText(std::current_exception()));
        }
    }
    // Runs even without a scope or note id, so rows of the previous note do not linger.
    refresh();
}

void SummaryHistoryController::refresh()
{
    if (m_loadState.changedTo({loading(), error()}))
        emit loadStateChanged();
    m_rows.setRows(rows());
    if (m_hasVersions.changedTo({hasVersions()}))
        emit hasVersionsChanged();
    if (m_restoringId.changedTo({restoringId()}))
        emit restoringIdChanged();
}

void SummaryHistoryController::setNoteId(const QString &noteId)
{
    if (noteId == m_noteId)
        return;
    m_noteId = noteId;
    emit noteIdChanged();
    watch();
}

void SummaryHistoryController::setLanguageCode(const QString &code)
{
    if (m_languageCode == code)
        return;
    m_languageCode = code;
    emit languageCodeChanged();
    refresh();
}

bool SummaryHistoryController::loading() const
{
    OverviewVersionsNotifier *versions = m_watches->versions.get();
    // No notifier yet counts as loading. A reload that still holds a value does not, so the view
    // can keep showing the rows.
    return !versions || (versions->state().isLoading() && !versions->state().hasValue());
}

QString SummaryHistoryController::error() const
{
    OverviewVersionsNotifier *versions = m_watches->versions.get();
    if (!versions || !versions->state().hasError())
        return QString();
    return friendlyErrorMessage(versions->state().error);
}

bool SummaryHistoryController::hasVersions() const
{
    OverviewVersionsNotifier *versions = m_watches->versions.get();
    return versions && versions->hasAny();
}

QString SummaryHistoryController::restoringId() const
{
    return m_restorer && m_restorer->restoring() ? *m_restorer->restoring() : QString();
}

QList<QVariantMap> SummaryHistoryController::rows() const
{
    QList<QVariantMap> rows;
    if (!m_scope)
        return rows;
    const AppLocalizations &l10n = summary_texts::forLanguage(m_languageCode);
    // An unlisted note or a blank summary gives no current row: "  Plan " becomes a row with the
    // text "Plan", "   " becomes none. The id is empty because this row is not a saved version.
    if (const std::optional<Note> note = m_scope->read(notesProvider).listedNote(m_noteId)) {
        const QString summary = note->summary().value_or(QString()).trimmed();
        if (!summary.isEmpty()) {
            rows.append(QVariantMap{{"id", QString()}, {"tag", summary_texts::versionTag(l10n, std::nullopt)},
                                    {"accent", true}, {"age", QString()}, {"text", summary}, {"current", true}});
        }
    }
    OverviewVersionsNotifier *versions = m_watches->versions.get();
    // Without a loaded value the current summary stands alone. With two versions loaded, a note
    // with a summary gets three rows.
    if (!versions || !versions->state().value)
        return rows;
    // One clock reading for the whole list, so all ages are measured from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    for (const OverviewVersion &version : *versions->state().value) {
        rows.append(QVariantMap{{"id", version.id},
                                {"tag", summary_texts::versionTag(l10n, version)},
                                {"accent", version.isUserWritten()},
                                {"age", summary_texts::relativeAge(l10n, version.createdAt.toDateTime(), now)},
                                {"text", version.summary.value_or(QString()).trimmed()},
                                {"current", false}});
    }
    return rows;
}

void SummaryHistoryController::restore(const QString &versionId)
{
    // The task is dropped on purpose: a QCoro task starts at the call and runs on without being
    // awaited.
    restoreTask(versionId);
}

QCoro::Task<> SummaryHistoryController::restoreTask(QString versionId)
{
    QPointer<SummaryHistoryController> self(this);
    if (!m_restorer)
        co_return;
    // A local share keeps the restorer alive if the controller is destroyed during the wait.
    const std::shared_ptr<SummaryRestorer> restorer = m_restorer;
    QCoro::Task<SummaryRestoreOutcome> restoring = restorer->restore(m_noteId, versionId);
    // Refreshing between the start and the await lets the view see the restoring id while the
    // restore runs; the refresh after it publishes the end.
    refresh();
    const SummaryRestoreOutcome outcome = co_await std::move(restoring);
    if (!self)
        co_return;
    refresh();
    const AppLocalizations &l10n = summary_texts::forLanguage(m_languageCode);
    // Any other outcome emits neither signal.
    if (outcome.kind == SummaryRestoreOutcome::Kind::Restored)
        emit restored(l10n.text(QStringLiteral("Earlier version restored"), QStringLiteral("အရင်ဗားရှင်းကို ပြန်ယူပြီးပါပြီ")));
    else if (outcome.kind == SummaryRestoreOutcome::Kind::Failed)
        emit failed(outcome.error);
}

} // namespace corvella
