/*
 * Feeds the home screen's view from the notes, configuration and source providers, or from a
 * sample snapshot that takes their place once one is set. Provider signals lead to update(), which
 * rebuilds the note lists and counts and ends in publish(); width changes go straight to
 * publish(). That step compares each group of derived values with the last one held and signals
 * the groups that differ. User actions leave as navigation signals, provider requests or hooks
 * held by HomeSources.
 */
#include "home_screen_model.h"

#include "core/app_listeners/upload_services.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/l10n/date_format.h"
#include "core/network/connectivity_providers.h"
#include "core/network/connectivity_state.h"
#include "core/recording_strip/recording_state.h"
#include "core/router/app_screens.h"
#include "core/services/app_config_notifier.h"
#include "core/services/app_config_service.h"
#include "features/home/home_refresh.h"
#include "features/home/home_rules.h"
#include "features/home/home_week.h"
#include "domain/imports/sources/import_sources.h"
#include "domain/folder_notes/listing/notes_list_view.h"
#include "domain/notes/presentation/notes_list_rows.h"
#include "domain/notes/state/notes_providers.h"
#include "domain/notes/state/notes_view_requests.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QJsonObject>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("home");

QString quickActionLabel(const AppLocalizations &l10n, ImportSource source)
{
    switch (source) {
    case ImportSource::audio: return l10n.text(QStringLiteral("Audio"), QStringLiteral("အသံဖိုင်"));
    case ImportSource::youtube: return QStringLiteral("YouTube");
    case ImportSource::document: return l10n.text(QStringLiteral("Document"), QStringLiteral("စာရွက်စာတမ်း"));
    }
    // Reached for a value outside the three named sources; the label is then empty.
    return {};
}

} // namespace

// What a preview or a view test shows in place of the providers.
struct HomeScreenModel::Snapshot
{
    QList<Note> notes;
    // "data", "loading" or "error" (an error that keeps the notes).
    QString status = QStringLiteral("data");
    bool more = false;
    bool online = true;
    QList<ImportSource> importSources{ImportSource::audio, ImportSource::youtube, ImportSource::document};
    // The model does not listen to these sources, so whoever fills them has to call update()
    // afterwards, as showSample does.
    HomeSources sources;
    // Unset means that the real clock is used, even while a snapshot is shown.
    std::optional<QDateTime> now;
    // The notes as the backend's rows, by id.
    QHash<QString, QVariantMap> rows;
};

HomeScreenModel::HomeScreenModel(QObject *parent)
    : QObject(parent)
    , m_rows(new NotesListRows(this))
{
    // The texts are built in the current language, so a language change needs a full update() to
    // produce them again.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &HomeScreenModel::update);
}

// Defined below Snapshot because destroying m_sample needs the complete type.
HomeScreenModel::~HomeScreenModel() = default;

void HomeScreenModel::componentComplete()
{
    // The scope is looked up here and not in the constructor, since it is found through this
    // object's place in the tree. A null scope is allowed: the members filled by attachTo stay
    // null and the getters have fallbacks for that.
    m_scope = ProviderScope::of(this);
    try {
        if (m_scope)
            attachTo(*m_scope);
    } catch (const std::exception &error) {
        // Without the note store (no session yet) the screen shows its loading state.
        logLine(kTag, QStringLiteral("no notes state: ") + safeErrorText(error));
    }
    // Runs after a failed attach as well, so the view gets its first set of values in either case.
    update();
}

// The order matters when a read throws: what was read before it stays set and connected. The notes
// come last, so without them the sources and the configuration still work, and a null m_notes is
// what loading() reports as loading.
void HomeScreenModel::attachTo(ProviderScope &scope)
{
    m_sources = &scope.read(homeSourcesProvider);
    connect(m_sources, &HomeSources::changed, this, &HomeScreenModel::update);
    // No signal of this one is connected; online() reads the state at the moment it is asked.
    m_online = &scope.read(isOnlineProvider);
    m_config = &scope.read(appConfigProvider);
    m_configService = &scope.read(appConfigServiceProvider);
    connect(m_config, &AppConfigNotifier::valueChanged, this, &HomeScreenModel::update);
    m_notes = &scope.read(notesProvider);
    connect(m_notes, &NotesNotifier::stateChanged, this, &HomeScreenModel::update);
    connect(m_notes, &NotesNotifier::pagingChanged, this, &HomeScreenModel::update);
}

void HomeScreenModel::setWindowWidth(double width)
{
    if (qFuzzyCompare(width, m_windowWidth))
        return;
    m_windowWidth = width;
    // Widths affect the layout and not the notes, so the lists built by update() are left alone.
    publish();
}

void HomeScreenModel::setSidebarWidth(double width)
{
    if (qFuzzyCompare(width, m_sidebarWidth))
        return;
    m_sidebarWidth = width;
    publish();
}

QDateTime HomeScreenModel::now() const
{
    if (m_sample && m_sample->now)
        return *m_sample->now;
    return QDateTime::currentDateTime();
}

QList<Note> HomeScreenModel::loadedNotes() const
{
    // A "loading" snapshot hides the notes it holds, whereas an "error" one still shows them, like
    // a reload that failed over notes already loaded.
    if (m_sample)
        return m_sample->status == QLatin1String("loading") ? QList<Note>() : m_sample->notes;
    return m_notes ? m_notes->notes() : QList<Note>();
}

bool HomeScreenModel::morePages() const
{
    if (m_sample)
        return m_sample->more;
    return m_notes && m_notes->hasMore();
}

bool HomeScreenModel::online() const
{
    if (m_sample)
        return m_sample->online;
    // Without a connectivity provider the device counts as online, so a failed refresh is reported
    // and not silently dropped.
    return !m_online || m_online->isOnline();
}

const HomeSources &HomeScreenModel::sources() const
{
    if (m_sample)
        return m_sample->sources;
    // The idle sources stand in until a provider is attached, so callers always get a valid
    // reference with empty values and need no null test.
    return m_sources ? *m_sources : m_idleSources;
}

std::optional<HomeProfile> HomeScreenModel::profile() const
{
    return sources().profile();
}

// Rebuilds what depends on the notes. The counts and m_recent have to be set before publish(),
// whose getters read them and not the provider; calling publish() alone after the notes changed
// would show old figures.
void HomeScreenModel::update()
{
    const QList<Note> shown = loadedNotes();
    m_hasNotes = !shown.isEmpty();
    // The real notes are counted, and only those of about the last week kept: the week's figures are read
    // later, when the clock has only moved on, so no older note can count then.
    const qint64 recentFrom = (now().toMSecsSinceEpoch() - qint64(8) * 24 * 3600 * 1000) * 1000;
    // Eight days are kept although the week's figures use seven, which leaves a day of margin. A
    // note 7.5 days old is kept here and then turned down by the exact cut-off in notesThisWeek
    // and summariseWeek.
    m_realCount = 0;
    m_realRecent.clear();
    for (const Note &note : shown) {
        if (note.isSample())
            continue;
        ++m_realCount;
        if (note.createdAt().usecsSinceEpoch() > recentFrom)
            m_realRecent.append(note);
    }
    // Taken from all shown notes, samples included, and cut to 15, while m_realCount covers every
    // real note loaded. With 40 real notes the list has 15 rows and the count is 40.
    m_recent = recentNotes(shown);
    QList<NotesListRows::Row> rows;
    // std::as_const keeps the range-for from detaching the shared list and copying it.
    for (const Note &note : std::as_const(m_recent))
        rows.append({note, noteSectionKey(note.createdAt().toDateTime())});
    m_rows->setRows(std::move(rows));
    QVariantList actions = buildQuickActions();
    // The actions are rebuilt on each update but announced just when they differ, so the view does
    // not recreate its buttons for every change of the notes.
    if (actions != m_quickActions) {
        m_quickActions = std::move(actions);
        emit quickActionsChanged();
    }
    publish();
}

// Stores the new value before it emits, so a handler that reads the property sees the new state.
// The group type needs operator==; an equal value ends the call without a signal.
template <typename Group>
void HomeScreenModel::publishGroup(Group &held, Group next, void (HomeScreenModel::*announce)())
{
    if (held == next)
        return;
    held = std::move(next);
    emit(this->*announce)();
}

// Recomputes all groups and lets publishGroup decide which to announce. A window going from 1000
// to 1010 wide changes the layout group, while the header stays silent unless its texts changed
// too. Values that depend on the clock, such as the greeting, are renewed when this runs.
void HomeScreenModel::publish()
{
    publishGroup(m_layout, Layout{m_windowWidth, m_sidebarWidth, twoColumns(), maxContentWidth()},
                 &HomeScreenModel::layoutChanged);
    publishGroup(m_header, Header{greeting(), lineKind(), lineText(), displayName(), avatarUrl()},
                 &HomeScreenModel::headerChanged);
    publishGroup(m_listState, ListState{loading(), failed(), empty(), hasNotes(), hasSections(), emptyTitle()},
                 &HomeScreenModel::listStateChanged);
    publishGroup(m_todoPreviewCount, todoPreviewCount(), &HomeScreenModel::todoPreviewCountChanged);
    publishGroup(m_sideColumn, SideColumn{showWeekCard(), weekLine(), askHeading(), askPrompts(), askHint()},
                 &HomeScreenModel::sideColumnChanged);
    publishGroup(m_sampled, sampled(), &HomeScreenModel::sampledChanged);
    // sectionInfo() is a call with an argument and has no change signal of its own. The revision
    // goes up when an answer it gives for the listed sections may have changed.
    QStringList labels = sectionLabels();
    if (labels != m_sectionLabels) {
        m_sectionLabels = std::move(labels);
        ++m_revision;
        emit revisionChanged();
    }
}

// Builds one string per section from its key, its heading and a mark for today. The heading
// depends on the current time and language, so the strings can differ after midnight although the
// notes are the same, and publish() notices.
QStringList HomeScreenModel::sectionLabels() const
{
    QStringList labels;
    const QDateTime at = now();
    QString last;
    for (const Note &note : m_recent) {
        const QDateTime createdAt = note.createdAt().toDateTime();
        const QString key = noteSectionKey(createdAt);
        // Just the previous key is compared, which relies on the notes of one section standing
        // next to each other in m_recent.
        if (key == last)
            continue;
        last = key;
        labels.append(key + QLatin1Char('=') + formatNoteSectionHeader(createdAt, at, l10nForCurrentLocale())
                      + (isNoteSectionToday(createdAt, at) ? QStringLiteral("=today") : QString()));
    }
    return labels;
}

QObject *HomeScreenModel::rows() const
{
    return m_rows;
}

bool HomeScreenModel::loading() const
{
    if (m_sample)
        return m_sample->status == QLatin1String("loading");
    // An error ends the loading state even when no value ever arrived; failed() takes over from
    // there.
    return !m_notes || (!m_notes->state().hasValue() && !m_notes->state().hasError());
}

bool HomeScreenModel::failed() const
{
    if (m_sample)
        return m_sample->status == QLatin1String("error");
    return m_notes && m_notes->state().hasError();
}

bool HomeScreenModel::empty() const
{
    if (m_sample)
        return m_sample->status == QLatin1String("data") && m_realCount == 0;
    // Uses the count left by update(). Sample notes are not in it, so an account that holds
    // nothing but samples is empty although its list has rows. A state with an error is never
    // empty, since the missing notes may just not have loaded.
    return m_notes && m_notes->state().hasValue() && !m_notes->state().hasError() && m_realCount == 0;
}

QString HomeScreenModel::greeting() const
{
    return homeGreeting(l10nForCurrentLocale(), now());
}

// The order of the tests is the precedence. A first load that failed has nothing to count and
// keeps the placeholder, while a failure with notes still shown goes on to the tour or the count.
// An empty account gets the subtitle even when the tour line is on.
QString HomeScreenModel::lineKind() const
{
    if (loading() || (failed() && !m_hasNotes))
        return QStringLiteral("placeholder");
    if (empty())
        return QStringLiteral("subtitle");
    if (sources().tourHomeLine())
        return QStringLiteral("tour");
    return QStringLiteral("count");
}

QString HomeScreenModel::lineText() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    const QString kind = lineKind();
    if (kind == QLatin1String("subtitle")) {
        const std::optional<HomeProfile> shown = profile();
        return useCaseSubtitle(l10n, shown ? shown->useCases : QStringList());
    }
    if (kind == QLatin1String("tour"))
        return l10n.text(QStringLiteral("New here? Take the tour"), QStringLiteral("အသစ်လား? လမ်းညွှန်ကို ကြည့်ပါ"));
    if (kind == QLatin1String("count"))
        return weeklyLine(l10n, notesThisWeek(m_realRecent, now()), int(m_realCount), morePages());
    return {};
}

QString HomeScreenModel::emptyTitle() const
{
    const std::optional<HomeProfile> shown = profile();
    return corvella::emptyStateTitle(l10nForCurrentLocale(), shown ? shown->useCases : QStringList());
}

bool HomeScreenModel::twoColumns() const
{
    return homeTwoColumns(m_windowWidth, m_sidebarWidth);
}

// Two columns are tested first because such a window is at least 905 wide and would also pass the
// second test. In one column, 600 gives 760 and 599 gives 0.
double HomeScreenModel::maxContentWidth() const
{
    if (twoColumns())
        return 1120;
    return m_windowWidth >= 600 ? 760 : 0;
}

// Quick Note always comes first and needs no configuration; without one it is the sole action.
// Each "kind" goes back into quickAction(), so the names have to agree with the comparisons there.
QVariantList HomeScreenModel::buildQuickActions() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    QVariantList actions{QVariantMap{{QStringLiteral("kind"), QStringLiteral("quickNote")},
                                     {QStringLiteral("label"), l10n.text(QStringLiteral("Quick Note"), QStringLiteral("အမြန်မှတ်စု"))}}};
    const QList<ImportSource> enabled = m_sample ? m_sample->importSources
                                                 : m_config ? enabledImportSources(m_config->value()) : QList<ImportSource>();
    for (ImportSource source : enabled) {
        actions.append(QVariantMap{{QStringLiteral("kind"), importSourceName(source)},
                                   {QStringLiteral("label"), quickActionLabel(l10n, source)}});
    }
    return actions;
}

int HomeScreenModel::todoPreviewCount() const
{
    return sources().carouselLive() ? 2 : 3;
}

QString HomeScreenModel::displayName() const
{
    const std::optional<HomeProfile> shown = profile();
    return shown ? shown->displayName.value_or(QString()) : QString();
}

QString HomeScreenModel::avatarUrl() const
{
    const std::optional<HomeProfile> shown = profile();
    return shown ? shown->avatarUrl.value_or(QString()) : QString();
}

QString HomeScreenModel::weekLine() const
{
    // The namespace is spelled out because this method hides the free function of the same name.
    // The real notes kept by update() are enough here, as they reach back further than the week.
    return corvella::weekLine(l10nForCurrentLocale(), summariseWeek(m_realRecent, sources().completedTodos(), now()));
}

QString HomeScreenModel::askHeading() const
{
    // An unknown total is passed on as 0, so the heading cannot tell it from an account without
    // notes.
    return corvella::askHeading(l10nForCurrentLocale(), sources().notesTotalCount().value_or(0));
}

QVariantList HomeScreenModel::askPrompts() const
{
    QVariantList prompts;
    for (const HomePrompt &prompt : homeAskPrompts(l10nForCurrentLocale())) {
        prompts.append(QVariantMap{{QStringLiteral("icon"), prompt.icon}, {QStringLiteral("label"), prompt.label}});
    }
    return prompts;
}

QString HomeScreenModel::askHint() const
{
    return askComposerHint(l10nForCurrentLocale());
}

double HomeScreenModel::sideColumnWidth(double columnsWidth)
{
    return homeSideColumnWidth(columnsWidth);
}

// Looks for the first recent note with the given key and words the heading from its time. A key
// that no recent note has, such as one from a list just replaced, gives an empty label and false.
QVariantMap HomeScreenModel::sectionInfo(const QString &key) const
{
    for (const Note &note : m_recent) {
        const QDateTime createdAt = note.createdAt().toDateTime();
        if (noteSectionKey(createdAt) != key)
            continue;
        const QDateTime at = now();
        return {
            {QStringLiteral("label"), formatNoteSectionHeader(createdAt, at, l10nForCurrentLocale())},
            {QStringLiteral("today"), isNoteSectionToday(createdAt, at)},
        };
    }
    return {{QStringLiteral("label"), QString()}, {QStringLiteral("today"), false}};
}

void HomeScreenModel::refresh()
{
    // The task object is dropped at once; a QCoro coroutine runs on without it, and the end is
    // told by refreshFinished.
    [[maybe_unused]] auto running = runRefresh();
}

// Emits refreshFinished on each path where the model still exists, so a view that waits for it is
// released after a failure too. Without a notes provider there is nothing to reload and it comes
// straight away.
QCoro::Task<> HomeScreenModel::runRefresh()
{
    if (!m_notes) {
        emit refreshFinished();
        co_return;
    }
    // The model may be destroyed while the coroutine is suspended, so after the await `this` may
    // be used only if the guard still holds. The guard in the lambda answers offline for a
    // destroyed model, which also suppresses the error text.
    QPointer<HomeScreenModel> self(this);
    auto refreshing = refreshHome(*m_notes, m_configService, m_sources, [self] { return self && self->online(); });
    const std::optional<QString> failure = co_await std::move(refreshing);
    if (!self)
        co_return;
    if (failure)
        emit toast(QStringLiteral("error"), *failure);
    emit refreshFinished();
}

void HomeScreenModel::startRecording()
{
    if (m_scope)
        m_scope->read(startRecordingRequestProvider).bump();
}

void HomeScreenModel::openNote(const QString &noteId)
{
    emit navigate(QStringLiteral("/note/") + noteId);
}

void HomeScreenModel::selectNote(const QString &noteId)
{
    // The selection is requested before the move to the notes page, so it is already in place when
    // that page opens.
    if (m_scope)
        m_scope->read(selectNoteRequestProvider).request(noteId);
    emit goTo(QStringLiteral("/notes"));
}

void HomeScreenModel::openSearch()
{
    emit navigate(QStringLiteral("/search"));
}

void HomeScreenModel::openAccount()
{
    emit navigate(accountEntryLocation());
}

void HomeScreenModel::openTour()
{
    emit navigateAndWait(QStringLiteral("/tour?from=home"));
}

void HomeScreenModel::tourClosed()
{
    // Asks the tour's own rule again. If its value changes, the new one travels through
    // HomeSources::changed to update() and the line switches between tour and count.
    if (m_sources && m_sources->reloadTourLine)
        m_sources->reloadTourLine();
}

// Takes the "kind" strings handed out by buildQuickActions. Quick Note does nothing until its hook
// is connected, and an unknown kind is ignored.
void HomeScreenModel::quickAction(const QString &kind)
{
    if (kind == QLatin1String("quickNote")) {
        if (m_sources && m_sources->openQuickNote)
            m_sources->openQuickNote();
    } else if (kind == QLatin1String("audio")) {
        if (m_scope)
            m_scope->read(openImportTriggerProvider).set(true);
    } else if (kind == QLatin1String("youtube")) {
        emit navigate(QStringLiteral("/import/youtube"));
    } else if (kind == QLatin1String("document")) {
        emit navigate(QStringLiteral("/import/document"));
    }
}

// Without a connected hook just the route is used; the rest of the step is not passed on by the
// navigate signal.
void HomeScreenModel::openChat(const AskStep &step)
{
    if (m_sources && m_sources->openChat)
        m_sources->openChat(step);
    else
        emit navigate(step.route);
}

void HomeScreenModel::ask(int promptIndex)
{
    // Built from the same function as askPrompts(), so an index the view took from that list
    // points to the same prompt here. An index outside it is ignored.
    const QList<HomePrompt> prompts = homeAskPrompts(l10nForCurrentLocale());
    if (promptIndex < 0 || promptIndex >= prompts.size())
        return;
    const AskStep step = askStep(sources().chatSessions(), prompts.at(promptIndex), now());
    // Has to be stored before openChat(), because the new conversation sends this question as soon
    // as it opens.
    if (step.pendingPrompt && m_sources)
        m_sources->setPendingFirstPrompt(step.pendingPrompt);
    openChat(step);
}

void HomeScreenModel::openComposer()
{
    openChat(composerStep());
}

// Builds a complete snapshot from the map and swaps it in at the end, so the model never shows a
// half-filled one. Missing keys keep the snapshot's defaults: status "data", no more pages,
// online.
void HomeScreenModel::showSample(const QVariantMap &sample)
{
    auto snapshot = std::make_unique<Snapshot>();
    // A time pinned by setNow is carried over, so the two can be called in either order. Ages
    // count back from it: at 10:00 on the 10th, daysAgo 2 with minutesAgo 30 gives 09:30 on the
    // 8th.
    const QDateTime at = m_sample && m_sample->now ? *m_sample->now : QDateTime::currentDateTime();
    if (m_sample && m_sample->now)
        snapshot->now = m_sample->now;
    // Each sample note as the backend's row, which also draws its card.
    for (const QVariant &item : sample.value(QStringLiteral("notes")).toList()) {
        const QVariantMap map = item.toMap();
        const QString createdAt = Timestamp::fromDateTime(at.addDays(-map.value(QStringLiteral("daysAgo")).toInt())
                                                              .addSecs(-60 * map.value(QStringLiteral("minutesAgo")).toInt()))
                                      .toIsoString();
        QVariantMap row{
            {QStringLiteral("id"), map.value(QStringLiteral("id"))},
            {QStringLiteral("user_id"), QStringLiteral("sample-user")},
            {QStringLiteral("title"), map.value(QStringLiteral("title"))},
            {QStringLiteral("original_text"), map.value(QStringLiteral("transcript"))},
            {QStringLiteral("refined_text"), map.value(QStringLiteral("transcript"))},
            {QStringLiteral("created_at"), createdAt},
            {QStringLiteral("updated_at"), createdAt},
        };
        if (map.value(QStringLiteral("sample")).toBool())
            row.insert(QStringLiteral("source_type"), QStringLiteral("welcome"));
        if (map.contains(QStringLiteral("audioSeconds")))
            row.insert(QStringLiteral("audio_duration_seconds"), map.value(QStringLiteral("audioSeconds")));
        snapshot->notes.append(Note::fromJson(QJsonObject::fromVariantMap(row)));
        // Kept for sampleRow(), which finds a row by its id; if two notes share an id, the later
        // row replaces the earlier.
        snapshot->rows.insert(row.value(QStringLiteral("id")).toString(), row);
    }
    snapshot->status = sample.value(QStringLiteral("status"), QStringLiteral("data")).toString();
    snapshot->more = sample.value(QStringLiteral("more")).toBool();
    snapshot->online = sample.value(QStringLiteral("online"), true).toBool();
    // A missing key leaves all three sources on, while an empty list turns them all off. The loop
    // follows its own fixed order, so {"document", "audio"} is shown as audio, then document.
    if (sample.contains(QStringLiteral("importSources"))) {
        snapshot->importSources.clear();
        for (ImportSource source : {ImportSource::audio, ImportSource::youtube, ImportSource::document}) {
            if (sample.value(QStringLiteral("importSources")).toStringList().contains(importSourceName(source)))
                snapshot->importSources.append(source);
        }
    }
    HomeProfile shownProfile;
    if (sample.contains(QStringLiteral("displayName")))
        shownProfile.displayName = sample.value(QStringLiteral("displayName")).toString();
    shownProfile.useCases = sample.value(QStringLiteral("useCases")).toStringList();
    snapshot->sources.setProfile(shownProfile);
    snapshot->sources.setTourHomeLine(sample.value(QStringLiteral("tour")).toBool());
    if (sample.contains(QStringLiteral("noteCount")))
        snapshot->sources.setNotesTotalCount(sample.value(QStringLiteral("noteCount")).toInt());
    // Without the key the to-dos count as not loaded; an empty list means loaded with none
    // completed.
    if (sample.contains(QStringLiteral("todosDoneDaysAgo"))) {
        QList<std::optional<QDateTime>> done;
        for (const QVariant &days : sample.value(QStringLiteral("todosDoneDaysAgo")).toList())
            done.append(at.addDays(-days.toInt()));
        snapshot->sources.setCompletedTodos(done);
    }
    m_sample = std::move(snapshot);
    // The setters above signalled to nobody, so this one call brings the whole snapshot to the
    // view.
    update();
}

QVariantMap HomeScreenModel::sampleRow(const QString &noteId) const
{
    // An empty map is the answer both without a snapshot and for an unknown id.
    return m_sample ? m_sample->rows.value(noteId) : QVariantMap();
}

// Creates a snapshot if there is none, which moves the model off its providers: it then shows the
// defaults, an empty account. The text must be an ISO date and time, and without an offset it is
// read as local time.
void HomeScreenModel::setNow(const QString &localTime)
{
    if (!m_sample)
        m_sample = std::make_unique<Snapshot>();
    m_sample->now = QDateTime::fromString(localTime, Qt::ISODate);
    update();
}

} // namespace corvella
