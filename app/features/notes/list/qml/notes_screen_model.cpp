/*
 * Turns the note sources and the screen's state into the values the views read. A change in the
 * sources, state, paging or locale leads to update(), which rebuilds the two row lists and calls
 * publish(); that compares each group of values with the one held and announces only those that
 * differ. User actions go the other way, into the state, the paging or the actions object. The
 * scope is found in componentComplete(), so before that, or without a note store, m_paging is null
 * and its users have to check it.
 */
#include "notes_screen_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/l10n/date_format.h"
#include "core/models/folder_key.h"
#include "core/recording_strip/recording_state.h"
#include "core/utils/folder_options.h"
#include "domain/folder_notes/listing/notes_list_view.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/notes/state/notes_notifier.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/state/search_query_notifier.h"
#include "features/notes/actions/bulk_delete.h"
#include "features/notes/list/notes_list_texts.h"
#include "features/notes/list/notes_screen_sources.h"
#include "features/notes/list/qml/notes_list_actions.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QTimer>

#include <algorithm>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("notes-list");

// An undefined, null or empty value from QML means no folder key, which is the filter for all
// notes.
std::optional<QString> keyOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

std::optional<QString> labelOrNone(const QString &label)
{
    return label.isEmpty() ? std::nullopt : std::optional<QString>(label);
}

} // namespace

// The state's way back into the model: it asks for loads, navigation and scrolling through this
// interface and needs no knowledge of the model's class.
class NotesScreenModel::Effects final : public NotesScreenEffects
{
public:
    explicit Effects(NotesScreenModel &model)
        : m_model(model)
    {
    }

    void loadFolder(const QString &key) override { m_model.loadFolder(key); }
    // Without a notes notifier the answer is false, so a folder counts as cached only when its
    // window says so.
    bool folderFromCache(const QString &key) const override
    {
        const NotesNotifier *notes = m_model.m_sources->notes();
        return notes && notes->folderWindows().view(key).fromCache;
    }
    void scrollToTop() override { emit m_model.scrollToTop(); }
    void focusSearch(bool focused) override { emit m_model.focusSearch(focused); }
    void escalate(const QString &query) override
    {
        // The query is stored before navigating, so the search route can already read it when it
        // opens.
        if (m_model.m_scope)
            m_model.m_scope->read(searchQueryProvider).set(query);
        emit m_model.navigate(QStringLiteral("/search"));
    }
    void push(const QString &route) override { emit m_model.navigate(route); }
    void clearPagingFailure() override
    {
        if (m_model.m_paging)
            m_model.m_paging->clearFailure();
    }
    void publishView(const NotesViewRecord &view) override
    {
        // After the frame, as the screen publishes what it shows.
        NotesScreenModel *model = &m_model;
        // The model is the timer's context, so the call is dropped if the model is destroyed
        // first. The view is captured by value because the reference does not outlive this method,
        // and the scope is checked when the timer fires, not now.
        QTimer::singleShot(0, model, [model, view] {
            if (model->m_scope)
                model->m_scope->read(notesViewProvider).set(view);
        });
    }

private:
    NotesScreenModel &m_model;
};

NotesScreenModel::NotesScreenModel(QObject *parent)
    : QObject(parent)
    , m_sources(new NotesScreenSources(this))
    , m_rows(new NotesListRows(this))
    , m_searchRows(new NotesListRows(this))
{
    // The sources exist by now through the initialiser list; the state has to come before the
    // actions, which take references to both.
    m_state = new NotesScreenState(std::make_unique<Effects>(*this), this);
    m_actions = new NotesListActions(*m_sources, *m_state, this);
    connect(m_actions, &NotesListActions::toast, this, &NotesScreenModel::toast);
    connect(m_actions, &NotesListActions::refreshFinished, this, &NotesScreenModel::refreshFinished);
    connect(m_actions, &NotesListActions::noteDeleted, this, &NotesScreenModel::noteDeleted);
    connect(m_actions, &NotesListActions::deleteFailed, this, &NotesScreenModel::deleteFailed);
    connect(m_state, &NotesScreenState::changed, this, &NotesScreenModel::update);
    connect(m_state, &NotesScreenState::addTodoRequested, this, &NotesScreenModel::addTodoRequested);
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NotesScreenModel::update);
    // Fills every group once, so the views have values to read before a scope is attached.
    update();
}

NotesScreenModel::~NotesScreenModel() = default;

void NotesScreenModel::componentComplete()
{
    m_scope = ProviderScope::of(this);
    m_actions->setScope(m_scope);
    // A model already showing a sample is not attached, so the store cannot replace the sample's
    // notes.
    if (m_scope && !m_sources->sampled()) {
        // If attach() throws, m_port and m_paging are still null and the paging calls elsewhere do
        // nothing.
        try {
            attachTo(*m_scope);
        } catch (const std::exception &error) {
            // Without the note store (no session yet) the screen shows its loading state.
            logLine(kTag, QStringLiteral("no notes state: ") + safeErrorText(error));
        }
    }
    update();
}

void NotesScreenModel::attachTo(ProviderScope &scope)
{
    m_sources->attach(scope);
    // The starting value is remembered so that a first report of being online is not taken for a
    // return from offline.
    m_wasOnline = m_sources->online();

    QPointer<NotesScreenSources> sources(m_sources);
    // The port asks for the network state through a QPointer, so it can outlive the sources; once
    // they are gone it reports online. The paging is built on *m_port, so the port has to be
    // created first.
    m_port = std::make_unique<NotesNotifierPagingPort>(*m_sources->notes(), [sources] { return !sources || sources->online(); });
    m_paging = std::make_unique<NotesPaging>(*m_port);
    connect(m_paging.get(), &NotesPaging::changed, this, &NotesScreenModel::update);
    connect(m_paging.get(), &NotesPaging::offline, this, [this](const QString &text) { emit toast(QStringLiteral("offline"), text); });
    connect(m_paging.get(), &NotesPaging::failed, this, [this](const QString &text) { emit toast(QStringLiteral("error"), text); });

    // The listeners, in the screen's order: requests first, then the notes, the folders and the network.
    m_inbox = std::make_unique<NotesRequestInbox>(scope, m_state->requestHandlers());
    m_state->start(*m_inbox);
    m_sources->listen();
    // Signals the sources emit while start() and listen() run do not reach these handlers; the
    // update() at the end of componentComplete() picks up what changed meanwhile.
    connect(m_sources, &NotesScreenSources::changed, this, &NotesScreenModel::update);
    // visibleIds() reads m_visible, so the state gets the ids as the last update() left them.
    connect(m_sources, &NotesScreenSources::notesChanged, this, [this] { m_state->visibleNotesChanged(visibleIds()); });
    connect(m_sources, &NotesScreenSources::foldersChanged, this, [this] {
        if (FoldersNotifier *folders = m_sources->folderList())
            m_state->foldersChanged(folders->folders());
    });
    connect(m_sources, &NotesScreenSources::onlineChanged, this, [this](bool online) {
        // Only the step from offline to online tells the paging; a repeated report of true does
        // not. m_wasOnline is written after the comparison, or the step would never be seen.
        if (online && !m_wasOnline && m_paging)
            m_paging->cameOnline();
        m_wasOnline = online;
        m_state->onlineChanged(online);
        update();
    });
}

void NotesScreenModel::setWindowWidth(double width)
{
    if (qFuzzyCompare(width, m_windowWidth))
        return;
    m_windowWidth = width;
    update();
}

void NotesScreenModel::setTextScale(double scale)
{
    if (qFuzzyCompare(scale, m_textScale))
        return;
    m_textScale = scale;
    emit textScaleChanged();
    // The row lists do not depend on the text scale, so publishing is enough and the notes are not
    // grouped again.
    publish();
}

FolderViewState NotesScreenModel::window() const
{
    return m_sources->window(m_state->folderFilter());
}

// The notes, matches and rows are all replaced before publish(), because the groups it computes
// read them: the count text, the first section, the matches text and the pane note.
void NotesScreenModel::update()
{
    const std::optional<QString> &key = m_state->folderFilter();
    m_visible = m_sources->visibleNotes(key);
    m_searchResults = localMatches();
    if (m_paging)
        m_paging->setFolderKey(key);
    QList<NotesListRows::Row> rows;
    // The day groups are flattened into one list whose rows carry their group's key as the
    // section. Two notes from one day and one from another give three rows with two distinct
    // sections.
    for (const NoteDayGroup &group : groupByDate(m_visible)) {
        for (const Note &note : group.notes)
            rows.append({note, group.key});
    }
    m_rows->setRows(std::move(rows));
    QList<NotesListRows::Row> matches;
    // Matches get an empty section, so they form one list without day headers.
    for (const Note &note : std::as_const(m_searchResults))
        matches.append({note, QString()});
    m_searchRows->setRows(std::move(matches));
    publish();
}

template <typename Group>
void NotesScreenModel::publishGroup(Group &held, Group next, void (NotesScreenModel::*announce)())
{
    // The new value is stored before the signal goes out: a slot that reads the getter sees it,
    // and a nested publish() compares against it and does not announce it twice.
    if (held == next)
        return;
    held = std::move(next);
    emit(this->*announce)();
}

// Each group is computed whole and announced only when it differs from what the views last read.
void NotesScreenModel::publish()
{
    // The order of these calls matters, since later groups read earlier ones: the selection and
    // matches use m_folder.label, the section heights use m_pendingSync, the pane uses
    // m_layout.split, and the marks use both the layout and the pane. Moved ahead of its source, a
    // group would be computed from the previous value. The split layout exists only in segment 0.
    publishGroup(m_layout, Layout{m_windowWidth, isTabletWidth(m_windowWidth), m_state->segment() == 0 && isSplitWidth(m_windowWidth)},
                 &NotesScreenModel::layoutChanged);
    publishGroup(m_segment, m_state->segment(), &NotesScreenModel::segmentChanged);
    publishGroup(m_folder, folderBar(), &NotesScreenModel::folderChanged);
    publishGroup(m_search,
                 Search{m_state->searching(), m_state->query(),
                        searchEveryNoteText(l10nForCurrentLocale(), m_state->query().trimmed())},
                 &NotesScreenModel::searchChanged);
    publishGroup(m_selection, selection(), &NotesScreenModel::selectionChanged);
    publishGroup(m_guardsBack, m_state->guardsBack(), &NotesScreenModel::guardsBackChanged);
    publishGroup(m_body, bodyValues(), &NotesScreenModel::bodyChanged);
    publishGroup(m_pendingSync, pendingSync(), &NotesScreenModel::pendingSyncChanged);
    publishGroup(m_sectionHeights,
                 SectionHeights{sectionHeaderHeight(m_textScale, false), sectionHeaderHeight(m_textScale, m_pendingSync.count > 0)},
                 &NotesScreenModel::sectionHeightsChanged);
    publishGroup(m_matches, matches(), &NotesScreenModel::matchesChanged);
    publishGroup(m_paneNoteId, paneNow(), &NotesScreenModel::paneChanged);
    publishGroup(m_sampled, m_sources->sampled(), &NotesScreenModel::sampledChanged);
    // isSelected() and sectionInfo() take arguments, so they have no change signal of their own.
    // The revision stands in for one: a binding that also reads it is evaluated again when the
    // selection, the pane note or a day's label changes.
    Marks next = marks();
    if (!(next == m_marks)) {
        m_marks = std::move(next);
        ++m_revision;
        emit revisionChanged();
    }
}

NotesScreenModel::FolderBar NotesScreenModel::folderBar() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const std::optional<QString> &key = m_state->folderFilter();
    const std::optional<Folder> folder = m_sources->folderRecord(key);
    FolderBar bar;
    bar.key = key ? QVariant(*key) : QVariant();
    bar.label = notesFolderLabel(l10n, key, m_sources->folders()).value_or(QString());
    // Without a folder record the colour stays invalid, which NotesListLook::folderInk() turns
    // into the muted colour.
    bar.color = folder ? QColor::fromRgba(corvella::folderColor(folder->color())) : QColor();
    bar.glyph = folder ? QStringLiteral("folder-") + folderIcon(folder->icon()).key : QString();
    // The unfiled key is set but does not count as filtered: no key gives false, the unfiled key
    // gives false, and another folder's key gives true.
    bar.filtered = key && *key != kUnfiledFolderKey;
    if (key) {
        // The count can be unknown; the text then stays empty instead of showing a zero.
        const std::optional<int> count = folderBarCount(*key, m_sources->counts(), window(), int(m_visible.size()));
        bar.countText = count ? notesCountText(l10n, *count) : QString();
    }
    bar.searchHint = notesSearchHint(l10n, labelOrNone(bar.label));
    return bar;
}

NotesScreenModel::Selection NotesScreenModel::selection() const
{
    const QStringList &selected = m_state->selected();
    const bool busy = m_state->busy();
    const QStringList ids = visibleIds();
    Selection values;
    values.selecting = m_state->selecting();
    values.ids = selected;
    values.busy = busy;
    values.title = corvella::selectionTitle(l10nForCurrentLocale(), int(selected.size()), busy, m_state->deletedCount(),
                                            m_state->deleteTotal());
    // Read from the folder group that publish() has just stored.
    values.folderLabel = busy ? QString() : m_folder.label;
    values.toolbarEnabled = !selected.isEmpty() && !busy;
    // all_of is true for an empty range, hence the test on ids first. Only visible notes count:
    // with a and b visible and a, b and c selected, the result is true.
    values.allSelected = !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&selected](const QString &id) {
        return selected.contains(id);
    });
    values.canSelectAll = !busy && !ids.isEmpty();
    return values;
}

// The first match wins: a store status other than "data", then search results, then visible notes.
// Only a list with nothing to show gets as far as the two empty kinds.
QString NotesScreenModel::bodyKind() const
{
    const QString status = m_sources->status();
    if (status != QLatin1String("data"))
        return status;
    if (m_state->showsSearchResults())
        return QStringLiteral("search");
    if (!m_visible.isEmpty())
        return QStringLiteral("list");
    const std::optional<QString> &key = m_state->folderFilter();
    // While more notes could come, an empty list shows as loading. Being offline or having failed
    // to load a page ends that, or the loading state would stay with nothing under way. A folder
    // not yet loaded shows as loading in either case.
    const bool cantLoad = (m_paging && m_paging->loadMoreFailed()) || !m_sources->online();
    if (m_sources->folderUnloaded(key) || (m_sources->moreToLoad(key) && !cantLoad))
        return QStringLiteral("emptyLoading");
    return QStringLiteral("empty");
}

// This is computed whatever the body shows, so it has a meaning only while the body is "empty". A
// window that is both cached and failed is reported as offline, because the cache is tested first.
QString NotesScreenModel::emptyKindNow() const
{
    const std::optional<QString> &key = m_state->folderFilter();
    if (!key)
        return QStringLiteral("library");
    const FolderViewState w = window();
    if (w.fromCache)
        return QStringLiteral("offlineFolder");
    if (w.failed)
        return QStringLiteral("failedFolder");
    return m_sources->folderRecord(key) ? QStringLiteral("folder") : QStringLiteral("unfiled");
}

NotesScreenModel::Body NotesScreenModel::bodyValues() const
{
    const std::optional<QString> &key = m_state->folderFilter();
    const FolderViewState w = window();
    Body values;
    values.body = bodyKind();
    values.emptyKind = emptyKindNow();
    values.firstSection = m_rows->rows().isEmpty() ? QString() : m_rows->rows().first().section;
    // Three loads share the tail: the next page, a folder not yet loaded, and the folder window's
    // own request.
    values.loadingTail = (m_paging && m_paging->loadingMore()) || m_sources->folderUnloaded(key) || w.loading;
    values.cachedLine = w.fromCache ? cachedFolderLine(l10nForCurrentLocale()) : QString();
    values.moreToLoad = m_sources->moreToLoad(key);
    return values;
}

NotesScreenModel::PendingSync NotesScreenModel::pendingSync() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    // Selection mode reports zero pending notes, which hides the chip and also brings the first
    // section header back to its plain height in publish().
    const int count = m_state->selecting() ? 0 : m_sources->pendingCount();
    return {count, notSyncedText(l10n, count), notesWaitingToSyncText(l10n, count)};
}

NotesScreenModel::Matches NotesScreenModel::matches() const
{
    const QString text = localMatchesText(l10nForCurrentLocale(), int(m_searchResults.size()), labelOrNone(m_folder.label));
    // The flag is also true outside a search when a folder is chosen, because localMatches() then
    // returns nothing; it has a meaning only while the results are shown.
    return {text, m_state->folderFilter().has_value() && m_searchResults.isEmpty()};
}

NotesScreenModel::Marks NotesScreenModel::marks() const
{
    Marks values{m_state->selecting(), m_state->selected(), m_layout.split, m_paneNoteId, {}};
    const QDateTime now = QDateTime::currentDateTime();
    QString last;
    for (const NotesListRows::Row &row : m_rows->rows()) {
        // Rows of a day are adjacent, so comparing with the previous section is enough to take
        // each day once.
        if (row.section == last)
            continue;
        last = row.section;
        // The label is part of the mark because it depends on the current time: after midnight the
        // key of yesterday's notes is the same but their label is not, and the next publish() then
        // raises the revision.
        values.sectionLabels.append(row.section + QLatin1Char('=')
                                    + notesSectionLabel(l10nForCurrentLocale(), row.note.createdAt().toDateTime(), now));
    }
    return values;
}

QList<Note> NotesScreenModel::localMatches() const
{
    // Outside a search there are no matches, which saves filtering and sorting on every update.
    if (!m_state->showsSearchResults())
        return {};
    // Every loaded note of the folder, also those older than the folder window's cursor.
    QList<Note> inFolder;
    for (const Note &note : m_sources->loadedNotes()) {
        if (inActiveFolder(note, m_state->folderFilter()))
            inFolder.append(note);
    }
    return sortNewestFirst(applyQuery(inFolder, m_state->query()));
}

QString NotesScreenModel::paneNow() const
{
    if (!m_layout.split)
        return {};
    // The qualifier is needed: inside the class the member paneNoteId() hides the free function of
    // the same name.
    return corvella::paneNoteId(m_state->besideNoteId(), m_visible).value_or(QString());
}

QVariantMap NotesScreenModel::sectionInfo(const QString &key) const
{
    // The first row of a section stands for its whole day. An unknown key, such as one whose rows
    // have just gone, gets an empty label and false, so both entries can be read in either case.
    for (const NotesListRows::Row &row : m_rows->rows()) {
        if (row.section != key)
            continue;
        const QDateTime createdAt = row.note.createdAt().toDateTime();
        const QDateTime now = QDateTime::currentDateTime();
        return {
            {QStringLiteral("label"), notesSectionLabel(l10nForCurrentLocale(), createdAt, now)},
            {QStringLiteral("today"), isNoteSectionToday(createdAt, now)},
        };
    }
    return {{QStringLiteral("label"), QString()}, {QStringLiteral("today"), false}};
}

void NotesScreenModel::setFolderFilter(const QVariant &key)
{
    m_state->setFolderFilter(keyOf(key));
}

bool NotesScreenModel::isSelected(const QString &noteId) const
{
    // In selection mode the mark means a ticked note; otherwise it means the note open in the
    // pane, which exists only in the split layout.
    if (m_state->selecting())
        return m_state->selected().contains(noteId);
    return split() && paneNoteId() == noteId;
}

void NotesScreenModel::scrolled(bool nearEnd)
{
    // The second argument holds paging back while a search is open or a bulk delete runs.
    if (m_paging)
        m_paging->scrolled(nearEnd, m_state->searching() || m_state->busy());
}

void NotesScreenModel::listShown(bool nearEnd)
{
    const std::optional<QString> &key = m_state->folderFilter();
    // Nothing is fetched during a search, when no notes are left, or while the folder's own first
    // load is still due.
    if (!m_paging || m_state->showsSearchResults() || !m_sources->moreToLoad(key) || m_sources->folderUnloaded(key))
        return;
    if (m_visible.isEmpty()) {
        // An empty shown part fetches older notes by itself while nothing forbids it.
        if (!m_paging->loadMoreFailed() && m_sources->online())
            [[maybe_unused]] auto loading = m_paging->loadNextPage();
        // Without this return the same call could go on to ask for a page a second time.
        return;
    }
    m_paging->maybeLoadMore(nearEnd, m_state->searching() || m_state->busy());
}

void NotesScreenModel::refresh()
{
    // A failed page stops listShown() from fetching for an empty list, so a pull to refresh lifts
    // that mark first.
    if (m_paging)
        m_paging->clearFailure();
    m_actions->refresh();
}

void NotesScreenModel::deleteNote(const QString &noteId)
{
    m_actions->deleteNote(noteId);
}

QStringList NotesScreenModel::visibleIds() const
{
    QStringList ids;
    for (const Note &note : m_visible)
        ids.append(note.id());
    return ids;
}

QString NotesScreenModel::bulkDeleteQuestion() const
{
    return corvella::bulkDeleteQuestion(l10nForCurrentLocale(), int(m_state->selected().size()));
}

QString NotesScreenModel::bulkDeleteMessage() const
{
    return corvella::bulkDeleteMessage(l10nForCurrentLocale());
}

void NotesScreenModel::bulkDelete()
{
    m_actions->bulkDelete();
}

void NotesScreenModel::record()
{
    if (m_scope)
        m_scope->read(startRecordingRequestProvider).bump();
}

void NotesScreenModel::retryFolder()
{
    // With a folder chosen only its window is opened again and the filter stays as it is.
    if (m_state->folderFilter())
        loadFolder(*m_state->folderFilter());
    else
        m_state->setFolderFilter(std::nullopt);
}

void NotesScreenModel::retryLoad()
{
    // Goes straight to the notifier, unlike refresh(): no folder recount, no toast and no
    // refreshFinished.
    if (NotesNotifier *notes = m_sources->notes())
        notes->refresh();
}

void NotesScreenModel::loadFolder(const QString &key)
{
    if (NotesNotifier *notes = m_sources->notes())
        notes->folderWindows().open(key);
}

QVariantMap NotesScreenModel::noteRow(const QVariant &note)
{
    // A variant that does not hold a Note gives a default-constructed one, so the row then
    // describes an empty note.
    const Note shown = note.value<Note>();
    QVariantMap row = shown.toJson().toVariantMap();
    // The written form leaves out the times the backend sets.
    row.insert(QStringLiteral("created_at"), shown.createdAt().toIsoString());
    row.insert(QStringLiteral("updated_at"), shown.updatedAt().toIsoString());
    return row;
}

void NotesScreenModel::showSample(const QVariantMap &sample)
{
    // The sample goes in before the state changes, because those changes can trigger update(),
    // which reads the sources.
    m_sources->showSample(NotesScreenSample::fromMap(sample, QDateTime::currentDateTime()));
    m_state->setFolderFilter(keyOf(sample.value(QStringLiteral("folder"))));
    if (sample.value(QStringLiteral("searching")).toBool()) {
        m_state->openSearch();
        m_state->setQuery(sample.value(QStringLiteral("query")).toString());
    }
    // {selected: [ids], deleting: {done, total}}: selection mode, and a bulk delete part of the way through.
    const QStringList selected = sample.value(QStringLiteral("selected")).toStringList();
    if (!selected.isEmpty()) {
        // Entering selection mode takes the first id; the others are added one by one. The
        // deleting entry is read only inside this branch, so it has no effect without a selection.
        m_state->enterSelectMode(selected.first());
        for (const QString &id : selected.mid(1))
            m_state->setSelected(id, true);
        const QVariantMap deleting = sample.value(QStringLiteral("deleting")).toMap();
        if (!deleting.isEmpty()) {
            m_state->beginBulkDelete(deleting.value(QStringLiteral("total")).toInt());
            // The empty list takes no notes away; only the progress moves. With total 12 and done
            // 5 the screen stays at 5 of 12, since no delete is started and nothing ends the busy
            // state.
            m_state->batchDeleted({}, deleting.value(QStringLiteral("done")).toInt());
        }
    }
    // Needed even when the filter and search stay the same, since replacing the sample alone does
    // not go through the state.
    update();
}

} // namespace corvella
