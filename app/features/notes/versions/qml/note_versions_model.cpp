/*
 * Lists a note's kept versions for QML and puts one back on request. The note comes from the view
 * and the scope from componentComplete; once both are there, follow watches that note's versions.
 * A change in the notifier or the locale runs showVersions, which rebuilds the rows and has the
 * derived properties read again. restore starts restoreAndWait, which admits one restore at a time
 * and touches the model afterwards only if it still exists.
 */
#include "features/notes/versions/qml/note_versions_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "core/widgets/snack_bar_messenger.h"
#include "core/widgets/app_toast.h"
#include "features/notes/edit/qml/note_page_calls.h"
#include "logging/log.h"

#include <QDateTime>

namespace corvella {

namespace {

// The note page's calls and the scope's versions, as a restore takes them.
class PageVersionRestoreSteps : public NoteVersionRestoreSteps
{
public:
    // The inserter and the reloader are fetched from the scope once, here; the overrides only
    // forward to them.
    explicit PageVersionRestoreSteps(ProviderScope &scope)
        : m_calls(scope)
        , m_insert(noteVersionInserter(scope))
        , m_reload(noteVersionsReloader(scope))
    {
    }
    QCoro::Task<> insertVersion(QJsonObject row) override { return m_insert(std::move(row)); }
    QCoro::Task<std::optional<Note>> updateColumns(QString noteId, QJsonObject columns) override
    {
        return m_calls.updateColumns(std::move(noteId), std::move(columns));
    }
    void track(QString name, QVariantMap parameters) override { m_calls.track(std::move(name), std::move(parameters)); }
    QCoro::Task<> refreshOne(QString noteId) override { return m_calls.refreshOne(std::move(noteId)); }
    void reloadVersions(QString noteId) override { m_reload(std::move(noteId)); }

private:
    NotePageCalls m_calls;
    std::function<QCoro::Task<>(QJsonObject row)> m_insert;
    std::function<void(QString noteId)> m_reload;
};

} // namespace

NoteVersionsModel::NoteVersionsModel(QObject *parent)
    : QObject(parent)
{
    // Titles and dates are texts in the current locale, so a language change rebuilds the rows
    // even when the versions stay the same.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NoteVersionsModel::showVersions);
}

NoteVersionsModel::~NoteVersionsModel()
{
    // Cut before the members go: the connection would otherwise last until the QObject base is
    // destroyed, after m_versions.
    disconnect(m_connection);
}

void NoteVersionsModel::componentComplete()
{
    // QML sets the initial properties before this call, so a note set by then was stored but not
    // followed; follow catches up here.
    m_completed = true;
    m_scope = ProviderScope::of(this);
    follow();
}

QVariant NoteVersionsModel::note() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void NoteVersionsModel::setNote(const QVariant &note)
{
    m_note = noteFromVariant(note);
    emit noteChanged();
    follow();
}

void NoteVersionsModel::follow()
{
    const QString id = m_note ? m_note->id() : QString();
    // The same id keeps the running watch, so a newer copy of the note does not restart it.
    // Clearing the note gives an empty id, which passes this test and ends the watch.
    if (!m_completed || !m_scope || id == m_watchedId)
        return;
    // The old notifier is disconnected before its watch is released, so it cannot refresh the list
    // halfway through the switch.
    disconnect(m_connection);
    // Recorded before the watch is tried, so a watch that throws is not tried again until the id
    // changes.
    m_watchedId = id;
    m_watch = {};
    try {
        if (!id.isEmpty())
            m_watch = m_scope->watch(noteVersionsProvider, id);
    } catch (...) {
        // Without a backend client (a view shown on its own) there is no history to list.
        logLine(QStringLiteral("NoteVersions"), QStringLiteral("versions unavailable: ") + safeErrorText(std::current_exception()));
    }
    if (NoteVersionsNotifier *notifier = m_watch.get())
        m_connection = connect(notifier, &NoteVersionsNotifier::changed, this, &NoteVersionsModel::showVersions);
    // Runs without a notifier too, which empties the list of the previous note's versions.
    showVersions();
}

void NoteVersionsModel::showVersions()
{
    // The rows are replaced before the signal, so handlers that read the model see the new ones.
    m_versions.setRows(versionRows());
    emit versionsChanged();
}

QList<QJsonObject> NoteVersionsModel::rows() const
{
    const NoteVersionsNotifier *notifier = m_watch.get();
    return notifier ? notifier->versions() : QList<QJsonObject>();
}

bool NoteVersionsModel::loading() const
{
    const NoteVersionsNotifier *notifier = m_watch.get();
    // Without a notifier this is false, so a view with no note shows no loading state.
    return notifier && !notifier->state().hasValue();
}

int NoteVersionsModel::count() const
{
    return int(rows().size());
}

QString NoteVersionsModel::title() const
{
    return versionHistoryTitle(l10nForCurrentLocale(), count());
}

QString NoteVersionsModel::newestWhen() const
{
    const QList<QJsonObject> all = rows();
    // Relies on the notifier listing the newest version first.
    return all.isEmpty() ? QString() : formatWhen(l10nForCurrentLocale(), all.first(), QDateTime::currentDateTime());
}

QList<QVariantMap> NoteVersionsModel::versionRows() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    // One clock reading serves the whole list, so its dates are all phrased against the same
    // moment.
    const QDateTime now = QDateTime::currentDateTime();
    QList<QVariantMap> list;
    for (const QJsonObject &row : rows()) {
        list.append(QVariantMap{{QStringLiteral("id"), row.value(QStringLiteral("id")).toString()},
                                {QStringLiteral("title"), versionTitle(l10n, row)},
                                {QStringLiteral("when"), formatWhen(l10n, row, now)},
                                {QStringLiteral("text"), row.value(QStringLiteral("refined_text")).toString().trimmed()}});
    }
    return list;
}

void NoteVersionsModel::opened()
{
    if (m_scope)
        QCoro::connect(m_scope->read(analyticsClientProvider)
                           .logEvent(QStringLiteral("note_version_history_opened"), {{QStringLiteral("count"), count()}}),
                       this, [] { });
}

void NoteVersionsModel::restore(const QString &versionId, QQuickItem *context)
{
    QCoro::connect(restoreAndWait(versionId, context), this, [](bool) { });
}

// The arguments are taken by value because the coroutine can outlast the caller's; the QPointer
// turns null if the item is destroyed meanwhile.
QCoro::Task<bool> NoteVersionsModel::restoreAndWait(QString versionId, QPointer<QQuickItem> context)
{
    // A non-empty m_restoringId means a restore is running, so a second request returns false and
    // changes nothing.
    if (!m_restoringId.isEmpty() || !m_note || !m_scope)
        co_return false;
    // Copied out of the list, so a reload during the wait cannot take the version away.
    std::optional<QJsonObject> version;
    for (const QJsonObject &row : rows()) {
        if (row.value(QStringLiteral("id")).toString() == versionId)
            version = row;
    }
    if (!version)
        co_return false;
    QPointer<NoteVersionsModel> self(this);
    QPointer<ProviderScope> scope = m_scope;
    m_restoringId = versionId;
    emit restoringChanged();

    bool done = false;
    try {
        auto restoring = restoreNoteVersion(std::make_unique<PageVersionRestoreSteps>(*scope), *m_note, *version);
        co_await std::move(restoring);
        // Reached only when the restore finished without throwing; it decides the result and
        // whether restored is emitted.
        done = true;
    } catch (...) {
        logLine(QStringLiteral("notes"), QStringLiteral("restoring a note version failed: ") + safeErrorText(std::current_exception()));
        if (context)
            AppToast::error(context, friendlyErrorMessage(std::current_exception()));
    }
    // The model may have been destroyed during the wait. Its members are then off limits, but the
    // awaiting caller still gets the result.
    if (!self)
        co_return done;
    // Cleared after success and failure alike, or every later restore would be refused.
    self->m_restoringId.clear();
    emit self->restoringChanged();
    if (done)
        emit self->restored(l10nText(QStringLiteral("Previous version restored"), QStringLiteral("အရင်ဗားရှင်းကို ပြန်ယူပြီးပါပြီ")));
    co_return done;
}

} // namespace corvella
