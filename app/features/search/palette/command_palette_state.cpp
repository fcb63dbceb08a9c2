/*
 * Turns the text typed into the palette into a list of entries and carries out the one that is
 * picked. attachTo wraps the app's providers in callbacks and passes them to attach; until then
 * nothing is listed or run. Text edits, source changes, a new locale and arriving matches all end
 * in rebuild, which gathers its inputs afresh and replaces the whole list. run then maps the
 * entry's action to a callback, a signal for the shell, or both.
 */
#include "features/search/palette/command_palette_state.h"

#include "core/app_listeners/upload_services.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/app_router.h"
#include "core/services/app_config_service.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/state/notes_view_requests.h"
#include "features/search/providers/device_search_providers.h"
#include "features/search/providers/search_provider.h"
#include "router/router.h"

#include <QPointer>

namespace corvella {

CommandPaletteState::CommandPaletteState(QObject *parent)
    : ScopeAttachedObject(parent)
{
}

CommandPaletteState::~CommandPaletteState() = default;

void CommandPaletteState::attachTo(ProviderScope &scope)
{
    // Guarded pointers, because the callbacks below are stored and may be called after the scope
    // or a notifier is gone; each then does nothing or returns an empty value.
    QPointer<ProviderScope> s = &scope;
    QPointer<FoldersNotifier> folders = &scope.read(foldersProvider);
    QPointer<NotesNotifier> notes = &scope.read(notesProvider);
    QPointer<AppConfigService> config = &scope.read(appConfigServiceProvider);
    QPointer<Router> router = &scope.read(appRouterProvider).router();
    attach(Deps{
        [folders]() -> std::optional<QList<Folder>> { return folders ? folders->state().value : std::nullopt; },
        [notes]() -> std::optional<QList<Note>> { return notes ? notes->state().value : std::nullopt; },
        [config] { return config ? enabledImportSources(config->current()) : QList<ImportSource>{}; },
        [] { return QDateTime::currentDateTime(); },
        [s](const QString &query) {
            return s ? s->watch(searchDeviceMatchesProvider, query) : ProviderWatch<DeviceMatchesNotifier>();
        },
        [this, folders, notes](std::function<void()> changed) {
            // Passing this as the context ends the connection when the palette state is destroyed,
            // so the callback can't reach a dead object.
            if (folders)
                connect(folders, &FoldersNotifier::stateChanged, this, changed);
            if (notes)
                connect(notes, &NotesNotifier::stateChanged, this, changed);
        },
        [router](const QString &location) {
            if (router)
                router->push(location);
        },
        [s](const QString &folderId) {
            if (s)
                s->read(notesViewRequestProvider).request(NotesViewRecord{folderId, false});
        },
        [s](const QString &noteId) {
            if (s)
                s->read(openNoteBesideRequestProvider).request(noteId);
        },
        [s] {
            if (s)
                s->read(openImportTriggerProvider).set(true);
        },
        [s](const QString &query) {
            if (s)
                s->read(searchQueryProvider).set(query);
        },
    });
}

void CommandPaletteState::attach(Deps deps)
{
    // Stored before anything is connected, since rebuild returns at once without it. The rebuild
    // at the end fills the list without waiting for a first change.
    m_deps = std::make_unique<Deps>(std::move(deps));
    m_deps->followSources([this] { rebuild(); });
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &CommandPaletteState::rebuild);
    rebuild();
}

void CommandPaletteState::setFieldText(const QString &text)
{
    if (m_fieldText != text) {
        m_fieldText = text;
        emit fieldTextChanged();
    }
    // Done even when the text is the same, and before rebuilding, so that keptSelection starts
    // from the first row instead of the old one.
    setSelected(0);
    rebuild();
}

void CommandPaletteState::rebuild()
{
    if (!m_deps)
        return;
    // Only the trimmed text picks the matches, so typing a trailing space keeps the current watch,
    // while the entries still receive the text as typed.
    const QString query = m_fieldText.trimmed();
    PaletteInputs inputs;
    inputs.fieldText = m_fieldText;
    inputs.imports = m_deps->imports();
    inputs.folders = m_deps->folders();
    inputs.now = m_deps->now();
    if (query.isEmpty()) {
        // Cut by hand before the watch is let go, so a notifier that outlives it can't keep
        // triggering rebuilds for a query no longer shown.
        if (m_matches.get())
            disconnect(m_matches.get(), nullptr, this, nullptr);
        m_matches.release();
        inputs.recentNotes = m_deps->notes();
    } else {
        // A watch for the same query is kept, because its state changes lead back into this
        // method, which then reads the new matches from it.
        if (!m_matches.get() || m_matches->query() != query) {
            if (m_matches.get())
                disconnect(m_matches.get(), nullptr, this, nullptr);
            m_matches = m_deps->watchMatches(query);
            if (m_matches.get())
                connect(m_matches.get(), &DeviceMatchesNotifier::stateChanged, this, &CommandPaletteState::rebuild);
        }
        if (m_matches.get())
            inputs.matches = m_matches->state().value;
    }
    QList<PaletteEntry> list = paletteEntries(l10nForCurrentLocale(), inputs);
    // Counted before the list is moved into the model, as the selection has to be fitted to the
    // new number of rows.
    const int count = int(list.size());
    m_entries.setEntries(std::move(list));
    setSelected(keptSelection(m_selected, count));
}

void CommandPaletteState::setSelected(int index)
{
    if (m_selected == index)
        return;
    m_selected = index;
    emit selectedChanged();
}

void CommandPaletteState::move(int step)
{
    const int count = m_entries.rowCount();
    if (count == 0)
        return;
    setSelected(movedSelection(m_selected, step, count));
    // Sent even if the selection stayed where it was, so a selected row that had been scrolled
    // away can come back into view.
    emit scrollRequested(m_selected, step < 0);
}

void CommandPaletteState::hover(int index)
{
    if (index >= 0 && index < m_entries.rowCount())
        setSelected(index);
}

void CommandPaletteState::run(int index, bool beside, double windowWidth)
{
    if (!m_deps || index < 0 || index >= m_entries.rowCount())
        return;
    // A copy, since closing the palette or a command below may lead to a rebuild that replaces the
    // model's entries.
    const PaletteEntry entry = m_entries.entries().at(index);
    // The palette is gone before anything it starts shows.
    emit closeRequested();
    using A = PaletteEntry::Action;
    switch (entry.action) {
    case A::command:
        emit command(entry.argument);
        break;
    case A::audioImport:
        m_deps->openAudioImport();
        break;
    case A::route:
        m_deps->push(entry.argument);
        break;
    case A::folder:
        // The shell is told to go to the notes before the folder is requested; opening a note
        // beside the list keeps the same order.
        emit command(QStringLiteral("notes"));
        m_deps->requestFolder(entry.argument);
        break;
    case A::note:
        // The window's width is weighed together with the request; when the answer is no, the note
        // opens on its own route.
        if (paletteOpensBeside(beside, windowWidth)) {
            emit command(QStringLiteral("notes"));
            m_deps->requestOpenBeside(entry.argument);
        } else {
            m_deps->push(QStringLiteral("/note/") + entry.argument);
        }
        break;
    case A::byMeaning:
        // Set before the route is pushed, so the query is already in place when the search page
        // opens.
        m_deps->setSearchQuery(entry.argument);
        m_deps->push(QStringLiteral("/search"));
        break;
    }
}

} // namespace corvella
