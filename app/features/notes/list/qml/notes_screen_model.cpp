#include "notes_screen_model.h"

#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/l10n/date_format.h"
#include "core/models/folder_key.h"
#include "core/network/connectivity_providers.h"
#include "core/network/connectivity_state.h"
#include "core/recording_strip/recording_state.h"
#include "core/utils/folder_options.h"
#include "domain/folders/state/folders_notifier.h"
#include "features/notes/actions/bulk_delete.h"
#include "features/notes/list/notes_list_texts.h"
#include "domain/folder_notes/listing/notes_list_view.h"
#include "domain/folder_notes/listing/notes_refresh.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/sync/note_sync_controller.h"
#include "domain/notes/state/search_query_notifier.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJsonObject>
#include <QTimer>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("notes-list");

std::optional<QString> keyOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace

// What a preview shows in place of the providers.
struct NotesScreenModel::Snapshot
{
    QList<Note> notes;
    std::optional<QList<Folder>> folders;
    FolderViewState window;
    bool online = true;
    int pending = 0;
    QString status = QStringLiteral("data");
    bool more = false;
};

NotesScreenModel::NotesScreenModel(QObject *parent)
    : QObject(parent)
    , m_rows(new NotesListRows(this))
{
    NotesScreenEffects effects{
        .loadFolder = [this](const QString &key) { loadFolder(key); },
        .folderFromCache = [this](const QString &key) { return m_notes && m_notes->folderWindows().view(key).fromCache; },
        .scrollToTop = [this] { emit scrollToTop(); },
        .focusSearch = [this](bool focused) { emit focusSearch(focused); },
        .escalate =
            [this](const QString &query) {
                if (m_scope)
                    m_scope->read(searchQueryProvider).set(query);
                emit navigate(QStringLiteral("/search"));
            },
        .push = [this](const QString &route) { emit navigate(route); },
        .clearPagingFailure =
            [this] {
                if (m_paging)
                    m_paging->clearFailure();
            },
        .publishView =
            [this](const NotesViewRecord &view) {
                // After the frame, as the screen publishes what it shows.
                QTimer::singleShot(0, this, [this, view] {
                    if (m_scope)
                        m_scope->read(notesViewProvider).set(view);
                });
            },
    };
    m_state = new NotesScreenState(std::move(effects), this);
    connect(m_state, &NotesScreenState::changed, this, &NotesScreenModel::update);
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &NotesScreenModel::update);
}

NotesScreenModel::~NotesScreenModel() = default;

void NotesScreenModel::componentComplete()
{
    m_scope = ProviderScope::of(this);
    attach();
}

void NotesScreenModel::attach()
{
    if (!m_scope || m_sample)
        return;
    try {
        attachTo(*m_scope);
    } catch (const std::exception &error) {
        // Without the note store (no session yet) the screen shows its loading state.
        logLine(kTag, QStringLiteral("no notes state: ") + safeErrorText(error));
    }
    update();
}

void NotesScreenModel::attachTo(ProviderScope &scope)
{
    m_notes = &scope.read(notesProvider);
    m_folders = &scope.read(foldersProvider);
    m_counts = &scope.read(folderCountsProvider);
    m_online = &scope.read(isOnlineProvider);
    m_pending = &scope.read(pendingSyncIdsProvider);
    m_wasOnline = m_online->isOnline();

    m_port = std::make_unique<NotesNotifierPagingPort>(*m_notes, [online = m_online] { return !online || online->isOnline(); });
    m_paging = std::make_unique<NotesPaging>(*m_port);
    connect(m_paging.get(), &NotesPaging::changed, this, &NotesScreenModel::update);
    connect(m_paging.get(), &NotesPaging::offline, this, [this](const QString &text) { emit toast(QStringLiteral("offline"), text); });
    connect(m_paging.get(), &NotesPaging::failed, this, [this](const QString &text) { emit toast(QStringLiteral("error"), text); });

    // The listeners, in the screen's order: requests first, then the notes, the folders and the network.
    m_inbox = std::make_unique<NotesRequestInbox>(scope, m_state->requestHandlers());
    m_state->start(*m_inbox);
    connect(m_notes, &NotesNotifier::stateChanged, this, [this] {
        update();
        m_state->visibleNotesChanged(visibleIds());
    });
    connect(m_notes, &NotesNotifier::pagingChanged, this, &NotesScreenModel::update);
    connect(&m_notes->folderWindows(), &FolderWindowLoader::viewChanged, this, &NotesScreenModel::update);
    connect(m_folders, &FoldersNotifier::stateChanged, this, [this] {
        update();
        m_state->foldersChanged(m_folders->folders());
    });
    connect(m_counts, &FolderCountsNotifier::stateChanged, this, &NotesScreenModel::update);
    connect(m_pending, &PendingSyncIdsNotifier::changed, this, &NotesScreenModel::update);
    connect(m_online, &IsOnlineNotifier::changed, this, [this](bool online) {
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
    ++m_revision;
    emit changed();
}

QList<Note> NotesScreenModel::loadedNotes() const
{
    if (m_sample)
        return m_sample->notes;
    return m_notes ? m_notes->notes() : QList<Note>();
}

QList<Note> NotesScreenModel::visibleNotes() const
{
    const QList<Note> loaded = loadedNotes();
    const std::optional<QString> &key = m_state->folderFilter();
    if (m_sample) {
        QList<Note> shown;
        for (const Note &note : loaded) {
            if (inActiveFolder(note, key))
                shown.append(note);
        }
        return sortNewestFirst(shown);
    }
    if (!m_notes)
        return {};
    return sortNewestFirst(key ? m_notes->folderWindows().visibleIn(*key, loaded) : m_notes->visibleAll(loaded));
}

FolderViewState NotesScreenModel::window() const
{
    if (!m_state->folderFilter())
        return {};
    if (m_sample)
        return m_sample->window;
    return m_notes ? m_notes->folderWindows().view(*m_state->folderFilter()) : FolderViewState();
}

bool NotesScreenModel::online() const
{
    if (m_sample)
        return m_sample->online;
    return !m_online || m_online->isOnline();
}

bool NotesScreenModel::moreToLoad() const
{
    if (m_state->folderFilter())
        return window().hasMore;
    if (m_sample)
        return m_sample->more;
    return m_notes && m_notes->hasMore();
}

bool NotesScreenModel::folderUnloaded() const
{
    return m_state->folderFilter() && !window().loaded;
}

std::optional<QList<Folder>> NotesScreenModel::folders() const
{
    if (m_sample)
        return m_sample->folders;
    return m_folders ? m_folders->folders() : std::nullopt;
}

std::optional<Folder> NotesScreenModel::folderRecord() const
{
    const std::optional<QString> &key = m_state->folderFilter();
    const std::optional<QList<Folder>> list = folders();
    if (!key || !list)
        return std::nullopt;
    for (const Folder &folder : *list) {
        if (folder.id() == *key)
            return folder;
    }
    return std::nullopt;
}

void NotesScreenModel::update()
{
    m_visible = visibleNotes();
    m_searchResults = localMatches();
    if (m_paging)
        m_paging->setFolderKey(m_state->folderFilter());
    QList<NotesListRows::Row> rows;
    for (const NoteDayGroup &group : groupByDate(m_visible)) {
        for (const Note &note : group.notes)
            rows.append({note, group.key});
    }
    m_rows->setRows(std::move(rows));
    ++m_revision;
    emit changed();
}

QVariant NotesScreenModel::folderKey() const
{
    const std::optional<QString> &key = m_state->folderFilter();
    return key ? QVariant(*key) : QVariant();
}

QString NotesScreenModel::folderLabel() const
{
    return notesFolderLabel(l10nForCurrentLocale(), m_state->folderFilter(), folders()).value_or(QString());
}

QColor NotesScreenModel::folderColor() const
{
    const std::optional<Folder> folder = folderRecord();
    return folder ? QColor::fromRgba(corvella::folderColor(folder->color())) : QColor();
}

QString NotesScreenModel::folderGlyph() const
{
    const std::optional<Folder> folder = folderRecord();
    return folder ? QStringLiteral("folder-") + folderIcon(folder->icon()).key : QString();
}

bool NotesScreenModel::folderFiltered() const
{
    const std::optional<QString> &key = m_state->folderFilter();
    return key && *key != kUnfiledFolderKey;
}

QString NotesScreenModel::folderCountText() const
{
    const std::optional<QString> &key = m_state->folderFilter();
    if (!key)
        return {};
    std::optional<FolderCounts> counts;
    if (!m_sample && m_counts)
        counts = m_counts->counts();
    const std::optional<int> count = folderBarCount(*key, counts, window(), int(m_visible.size()));
    return count ? notesCountText(l10nForCurrentLocale(), *count) : QString();
}

bool NotesScreenModel::tablet() const
{
    return isTabletWidth(m_windowWidth);
}

bool NotesScreenModel::split() const
{
    return m_state->segment() == 0 && isSplitWidth(m_windowWidth);
}

QString NotesScreenModel::searchHint() const
{
    const QString label = folderLabel();
    return notesSearchHint(l10nForCurrentLocale(), label.isEmpty() ? std::nullopt : std::optional<QString>(label));
}

QString NotesScreenModel::body() const
{
    const QString status = m_sample ? m_sample->status
                                     : (!m_notes || !m_notes->state().hasValue())
                                         ? (m_notes && m_notes->state().hasError() ? QStringLiteral("error") : QStringLiteral("loading"))
                                         : QStringLiteral("data");
    if (status != QLatin1String("data"))
        return status;
    if (m_state->showsSearchResults())
        return QStringLiteral("search");
    if (!m_visible.isEmpty())
        return QStringLiteral("list");
    const bool cantLoad = (m_paging && m_paging->loadMoreFailed()) || !online();
    if (folderUnloaded() || (moreToLoad() && !cantLoad))
        return QStringLiteral("emptyLoading");
    return QStringLiteral("empty");
}

QString NotesScreenModel::emptyKind() const
{
    const std::optional<QString> &key = m_state->folderFilter();
    if (!key)
        return QStringLiteral("library");
    const FolderViewState w = window();
    if (w.fromCache)
        return QStringLiteral("offlineFolder");
    if (w.failed)
        return QStringLiteral("failedFolder");
    return folderRecord() ? QStringLiteral("folder") : QStringLiteral("unfiled");
}

QString NotesScreenModel::firstSection() const
{
    return m_rows->rows().isEmpty() ? QString() : m_rows->rows().first().section;
}

bool NotesScreenModel::loadingTail() const
{
    const bool loadingMore = m_paging && m_paging->loadingMore();
    return loadingMore || folderUnloaded() || window().loading;
}

QString NotesScreenModel::cachedLine() const
{
    return window().fromCache ? cachedFolderLine(l10nForCurrentLocale()) : QString();
}

int NotesScreenModel::pendingSyncCount() const
{
    if (m_state->selecting())
        return 0;
    if (m_sample)
        return m_sample->pending;
    return m_pending ? int(m_pending->ids().size()) : 0;
}

QString NotesScreenModel::pendingSyncText() const
{
    return notSyncedText(l10nForCurrentLocale(), pendingSyncCount());
}

QString NotesScreenModel::pendingSyncLabel() const
{
    return notesWaitingToSyncText(l10nForCurrentLocale(), pendingSyncCount());
}

double NotesScreenModel::sectionHeight() const
{
    return sectionHeaderHeight(m_textScale, false);
}

double NotesScreenModel::firstSectionHeight() const
{
    return sectionHeaderHeight(m_textScale, pendingSyncCount() > 0);
}

QList<Note> NotesScreenModel::localMatches() const
{
    if (!m_state->showsSearchResults())
        return {};
    // Every loaded note of the folder, also those older than the folder window's cursor.
    QList<Note> inFolder;
    for (const Note &note : loadedNotes()) {
        if (inActiveFolder(note, m_state->folderFilter()))
            inFolder.append(note);
    }
    return sortNewestFirst(applyQuery(inFolder, m_state->query()));
}

QVariantList NotesScreenModel::searchResults() const
{
    QVariantList results;
    for (const Note &note : m_searchResults)
        results.append(QVariant::fromValue(note));
    return results;
}

QString NotesScreenModel::matchesText() const
{
    const QString label = folderLabel();
    return localMatchesText(l10nForCurrentLocale(), int(m_searchResults.size()),
                            label.isEmpty() ? std::nullopt : std::optional<QString>(label));
}

bool NotesScreenModel::offerAllFolders() const
{
    return hasFolderFilter() && m_searchResults.isEmpty();
}

QString NotesScreenModel::escalationText() const
{
    return searchEveryNoteText(l10nForCurrentLocale(), m_state->query().trimmed());
}

QString NotesScreenModel::paneNoteId() const
{
    if (!split())
        return {};
    return corvella::paneNoteId(m_state->besideNoteId(), m_visible).value_or(QString());
}

QVariantMap NotesScreenModel::sectionInfo(const QString &key) const
{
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
    if (m_state->selecting())
        return m_state->selected().contains(noteId);
    return split() && paneNoteId() == noteId;
}

void NotesScreenModel::scrolled(bool nearEnd)
{
    if (m_paging)
        m_paging->scrolled(nearEnd, m_state->searching() || m_state->busy());
}

void NotesScreenModel::listShown(bool nearEnd)
{
    if (!m_paging || m_state->showsSearchResults() || !moreToLoad() || folderUnloaded())
        return;
    if (m_visible.isEmpty()) {
        // An empty shown part fetches older notes by itself while nothing forbids it.
        if (!m_paging->loadMoreFailed() && online())
            [[maybe_unused]] auto loading = m_paging->loadNextPage();
        return;
    }
    m_paging->maybeLoadMore(nearEnd, m_state->searching() || m_state->busy());
}

void NotesScreenModel::refresh()
{
    [[maybe_unused]] auto running = runRefresh();
}

QCoro::Task<> NotesScreenModel::runRefresh()
{
    if (!m_notes || !m_folders || !m_scope) {
        emit refreshFinished();
        co_return;
    }
    QPointer<NotesScreenModel> self(this);
    if (m_paging)
        m_paging->clearFailure();
    auto refreshing = refreshNotesList(*m_notes, m_folders->refresh(), m_state->folderFilter());
    const bool ok = co_await std::move(refreshing);
    if (!self)
        co_return;
    if (m_scope)
        recountFolders(*m_scope);
    if (!ok && online()) {
        emit toast(QStringLiteral("error"), l10nText(QStringLiteral("Couldn't refresh. Pull down to try again."),
                                                     QStringLiteral("အသစ် မရယူနိုင်ပါ။ အောက်ကိုဆွဲပြီး ထပ်စမ်းကြည့်ပါ။")));
    }
    emit refreshFinished();
}

void NotesScreenModel::deleteNote(const QString &noteId)
{
    [[maybe_unused]] auto running = runDelete(noteId);
}

QCoro::Task<> NotesScreenModel::runDelete(QString noteId)
{
    if (!m_notes) {
        emit deleteFailed(noteId);
        co_return;
    }
    QPointer<NotesScreenModel> self(this);
    std::exception_ptr failure;
    try {
        auto deleting = m_notes->edits().deleteNote(noteId);
        co_await std::move(deleting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        emit toast(QStringLiteral("error"), friendlyErrorMessage(failure));
        emit deleteFailed(noteId);
        co_return;
    }
    emit toast(QStringLiteral("success"), l10nText(QStringLiteral("Note deleted"), QStringLiteral("မှတ်စု ဖျက်ပြီးပါပြီ")));
    if (m_scope)
        recountFolders(*m_scope);
    emit noteDeleted(noteId);
}

QStringList NotesScreenModel::visibleIds() const
{
    QStringList ids;
    for (const Note &note : m_visible)
        ids.append(note.id());
    return ids;
}

QString NotesScreenModel::selectionTitle() const
{
    return corvella::selectionTitle(l10nForCurrentLocale(), int(m_state->selected().size()), m_state->busy(),
                                    m_state->deletedCount(), m_state->deleteTotal());
}

QString NotesScreenModel::selectionFolderLabel() const
{
    return m_state->busy() ? QString() : folderLabel();
}

bool NotesScreenModel::allSelected() const
{
    const QStringList ids = visibleIds();
    if (ids.isEmpty())
        return false;
    const QStringList &selected = m_state->selected();
    return std::all_of(ids.begin(), ids.end(), [&selected](const QString &id) { return selected.contains(id); });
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
    if (m_state->selected().isEmpty() || m_state->busy())
        return;
    QCoro::connect(runBulkDelete(m_state->selected()), this, [] {});
}

QCoro::Task<> NotesScreenModel::runBulkDelete(QStringList ids)
{
    QPointer<NotesScreenModel> self(this);
    QPointer<NotesNotifier> notes = m_notes;
    QPointer<ProviderScope> scope = m_scope;
    m_state->beginBulkDelete(int(ids.size()));
    BulkDeleteSteps steps;
    steps.deleteBatch = [notes](QStringList batch) -> QCoro::Task<> {
        if (!notes)
            throw std::runtime_error("the notes list has gone");
        co_await notes->edits().deleteNotes(batch);
    };
    steps.alive = [self] { return !self.isNull(); };
    steps.progress = [self](const QStringList &gone, int soFar) { self->m_state->batchDeleted(gone, soFar); };
    auto walking = deleteInBatches(ids, steps);
    const BulkDeleteOutcome outcome = co_await std::move(walking);
    // The screen went during a batch: nothing more, not even the counts.
    if (outcome.abandoned || !self)
        co_return;
    if (outcome.deleted > 0 && scope)
        recountFolders(*scope);
    m_state->setBusy(false);
    const QString text = bulkDeleteResultText(l10nForCurrentLocale(), outcome);
    if (!outcome.failure) {
        m_state->exitSelectMode();
        emit toast(QStringLiteral("success"), text);
    } else {
        emit toast(QStringLiteral("error"), text);
    }
}

void NotesScreenModel::record()
{
    if (m_scope)
        m_scope->read(startRecordingRequestProvider).bump();
}

void NotesScreenModel::retryFolder()
{
    if (m_state->folderFilter())
        loadFolder(*m_state->folderFilter());
    else
        m_state->setFolderFilter(std::nullopt);
}

void NotesScreenModel::retryLoad()
{
    if (m_notes)
        m_notes->refresh();
}

void NotesScreenModel::loadFolder(const QString &key)
{
    if (m_notes)
        m_notes->folderWindows().open(key);
}

QVariantMap NotesScreenModel::noteRow(const QVariant &note)
{
    const Note shown = note.value<Note>();
    QVariantMap row = shown.toJson().toVariantMap();
    // The written form leaves out the times the backend sets.
    row.insert(QStringLiteral("created_at"), shown.createdAt().toIsoString());
    row.insert(QStringLiteral("updated_at"), shown.updatedAt().toIsoString());
    return row;
}

void NotesScreenModel::showSample(const QVariantMap &sample)
{
    auto snapshot = std::make_unique<Snapshot>();
    const QDateTime now = QDateTime::currentDateTime();
    for (const QVariant &item : sample.value(QStringLiteral("notes")).toList()) {
        const QVariantMap map = item.toMap();
        NoteFields fields;
        fields.id = map.value(QStringLiteral("id")).toString();
        fields.title = map.value(QStringLiteral("title")).toString();
        fields.originalText = map.value(QStringLiteral("transcript")).toString();
        fields.refinedText = fields.originalText;
        if (map.contains(QStringLiteral("summary")))
            fields.summary = map.value(QStringLiteral("summary")).toString();
        if (map.contains(QStringLiteral("folderId")))
            fields.folderId = map.value(QStringLiteral("folderId")).toString();
        const QDateTime at = now.addDays(-map.value(QStringLiteral("daysAgo")).toInt())
                                 .addSecs(-60 * map.value(QStringLiteral("minutesAgo")).toInt());
        fields.createdAt = Timestamp::fromDateTime(at);
        snapshot->notes.append(Note(std::move(fields)));
    }
    if (sample.contains(QStringLiteral("folders"))) {
        QList<Folder> list;
        for (const QVariant &item : sample.value(QStringLiteral("folders")).toList()) {
            QJsonObject row = QJsonObject::fromVariantMap(item.toMap());
            row.insert(QStringLiteral("created_at"), QStringLiteral("2024-01-01T00:00:00Z"));
            list.append(Folder::fromJson(row));
        }
        snapshot->folders = list;
    }
    const QVariantMap window = sample.value(QStringLiteral("window")).toMap();
    snapshot->window.loaded = window.value(QStringLiteral("loaded"), true).toBool();
    snapshot->window.hasMore = window.value(QStringLiteral("hasMore")).toBool();
    snapshot->window.fromCache = window.value(QStringLiteral("fromCache")).toBool();
    snapshot->window.failed = window.value(QStringLiteral("failed")).toBool();
    if (window.contains(QStringLiteral("total")))
        snapshot->window.total = window.value(QStringLiteral("total")).toLongLong();
    snapshot->online = sample.value(QStringLiteral("online"), true).toBool();
    snapshot->pending = sample.value(QStringLiteral("pending")).toInt();
    snapshot->status = sample.value(QStringLiteral("status"), QStringLiteral("data")).toString();
    snapshot->more = sample.value(QStringLiteral("more")).toBool();
    m_sample = std::move(snapshot);
    m_state->setFolderFilter(keyOf(sample.value(QStringLiteral("folder"))));
    if (sample.value(QStringLiteral("searching")).toBool()) {
        m_state->openSearch();
        m_state->setQuery(sample.value(QStringLiteral("query")).toString());
    }
    // {selected: [ids], deleting: {done, total}}: selection mode, and a bulk delete part of the way through.
    const QStringList selected = sample.value(QStringLiteral("selected")).toStringList();
    if (!selected.isEmpty()) {
        m_state->enterSelectMode(selected.first());
        for (const QString &id : selected.mid(1))
            m_state->setSelected(id, true);
        const QVariantMap deleting = sample.value(QStringLiteral("deleting")).toMap();
        if (!deleting.isEmpty()) {
            m_state->beginBulkDelete(deleting.value(QStringLiteral("total")).toInt());
            m_state->batchDeleted({}, deleting.value(QStringLiteral("done")).toInt());
        }
    }
    update();
}

} // namespace corvella
