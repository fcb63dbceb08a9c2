/*
 * Turns app state into the lists and texts that QML binds to, and turns taps into navigation or
 * requests. Once QML has completed the object, it finds the engine's provider scope, keeps weak
 * pointers to the notifiers it needs and connects their signals to one shared change signal.
 * Nothing is cached: each property read gathers the current inputs and builds its rows afresh.
 * Before attachment the getters fall back to defaults and the actions do nothing, so bindings may
 * run early.
 */
#include "features/shell/side_nav/qml/shell_side_nav_model.h"

#include "core/app_listeners/upload_services.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/router/app_router.h"
#include "core/router/app_screens.h"
#include "core/services/app_config_notifier.h"
#include "core/session/session_providers.h"
#include "core/side_pages/side_nav_layout.h"
#include "core/side_pages/side_pages.h"
#include "domain/folders/state/folders_notifier.h"
#include "domain/imports/sources/import_sources.h"
#include "domain/notes/state/notes_view_requests.h"
#include "features/shell/side_nav/side_nav_seams.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QJsonObject>

namespace corvella {

// Weak pointers to objects the model does not own; each turns null when its object is destroyed,
// so every use tests it first.
struct ShellSideNavModel::Sources
{
    QPointer<AppConfigNotifier> config;
    QPointer<FoldersNotifier> folders;
    QPointer<FolderCountsNotifier> counts;
    QPointer<NotesViewNotifier> notesView;
    QPointer<NotesViewRequestNotifier> notesViewRequest;
    QPointer<OpenTodoCountNotifier> todos;
    QPointer<SideNavProfileNotifier> profile;
    QPointer<CurrentUserNotifier> user;
    QPointer<Router> router;
    QPointer<SidePages> sidePages;
    QPointer<FlagNotifier> importTrigger;
    QPointer<RequestCounter> quickNote;
    QPointer<RequestCounter> newFolder;
};

ShellSideNavModel::ShellSideNavModel(QObject *parent)
    : QObject(parent)
    , m_sources(std::make_unique<Sources>())
{
    // The computed properties notify through changed alone, so a setter that emits inputsChanged
    // must reach them through this link, or rows would keep the old branch, place or width.
    connect(this, &ShellSideNavModel::inputsChanged, this, &ShellSideNavModel::changed);
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &ShellSideNavModel::changed);
}

// Defined here because unique_ptr needs the complete Sources type to delete it, and the header
// only declares that type.
ShellSideNavModel::~ShellSideNavModel() = default;

void ShellSideNavModel::componentComplete()
{
    // The engine is looked up now because it cannot be found from the constructor, before QML has
    // set up the object's context.
    QQmlEngine *engine = qmlEngine(this);
    ProviderScope *scope = engine ? ProviderScope::ofEngine(engine) : nullptr;
    // Without a scope on the engine a new one is attached to it, so later lookups for the same
    // engine find that one. With no engine the model stays unattached.
    if (!scope && engine) {
        scope = new ProviderScope(engine);
        scope->attachTo(engine);
    }
    if (scope)
        attach(*scope);
}

void ShellSideNavModel::attach(ProviderScope &scope)
{
    Sources &s = *m_sources;
    s.config = &scope.read(appConfigProvider);
    s.folders = &scope.read(foldersProvider);
    s.counts = &scope.read(folderCountsProvider);
    s.notesView = &scope.read(notesViewProvider);
    s.notesViewRequest = &scope.read(notesViewRequestProvider);
    s.todos = &scope.read(openTodoCountProvider);
    s.profile = &scope.read(sideNavProfileProvider);
    s.user = &scope.read(currentUserProvider);
    s.router = &scope.read(appRouterProvider).router();
    s.sidePages = &scope.read(openSidePagesProvider);
    s.importTrigger = &scope.read(openImportTriggerProvider);
    s.quickNote = &scope.read(quickNoteSheetRequestProvider);
    s.newFolder = &scope.read(newFolderSheetRequestProvider);

    // Only the sources that the rows and account texts read are connected. The router, side pages,
    // triggers and request counters are used by actions alone and cannot change what is shown.
    connect(s.config, &AppConfigNotifier::valueChanged, this, &ShellSideNavModel::changed);
    connect(s.folders, &FoldersNotifier::stateChanged, this, &ShellSideNavModel::changed);
    connect(s.counts, &FolderCountsNotifier::stateChanged, this, &ShellSideNavModel::changed);
    connect(s.notesView, &NotesViewNotifier::changed, this, &ShellSideNavModel::changed);
    connect(s.todos, &OpenTodoCountNotifier::changed, this, &ShellSideNavModel::changed);
    connect(s.profile, &SideNavProfileNotifier::changed, this, &ShellSideNavModel::changed);
    connect(s.user, &CurrentUserNotifier::userChanged, this, &ShellSideNavModel::changed);

    // The callbacks hold a weak pointer to the model, so one that runs after the model is gone
    // does nothing. A missing model or side-pages object counts as closed, which lets the action
    // go on.
    QPointer<ShellSideNavModel> self = this;
    m_actions = std::make_unique<SideNavActions>(SideNavActions::Operations{
        .closeAllSidePages = [self] { return !self || !self->m_sources->sidePages || self->m_sources->sidePages->closeAll(); },
        .selectBranch = [self](int branch) { if (self && self->m_sources->router) self->m_sources->router->goBranch(branch); },
        .push = [self](const QString &location) { if (self && self->m_sources->router) self->m_sources->router->push(location); },
        .requestNotesView = [self](const std::optional<QString> &folderId, bool todo) {
            if (self && self->m_sources->notesViewRequest)
                self->m_sources->notesViewRequest->request(NotesViewRecord{folderId, todo});
        },
        .openQuickNote = [self] { if (self && self->m_sources->quickNote) self->m_sources->quickNote->bump(); },
        .openAudioImport = [self] { if (self && self->m_sources->importTrigger) self->m_sources->importTrigger->set(true); },
    });
    // Bindings may have been evaluated while the sources were still null, so they are told to read
    // again.
    emit changed();
}

void ShellSideNavModel::setCurrentBranch(int branch)
{
    // An unchanged value emits nothing, which spares rebuilding every list. The new value is
    // stored before the signal, since listeners read it back at once.
    if (m_branch == branch)
        return;
    m_branch = branch;
    emit inputsChanged();
}

void ShellSideNavModel::setPlace(const QString &place)
{
    // Empty and "none" both mean no side page; storing one form keeps a switch between them from
    // counting as a change.
    const QString value = place.isEmpty() ? QStringLiteral("none") : place;
    if (m_place == value)
        return;
    m_place = value;
    emit inputsChanged();
}

void ShellSideNavModel::setWindowWidth(double width)
{
    // qFuzzyCompare is unreliable when a value is zero, and the width starts at zero. Adding 1 to
    // both sides avoids that: 0 against 0 becomes 1 against 1, which is equal.
    if (qFuzzyCompare(m_windowWidth + 1, width + 1))
        return;
    m_windowWidth = width;
    emit inputsChanged();
}

SideNavInputs ShellSideNavModel::inputs() const
{
    const Sources &s = *m_sources;
    SideNavInputs in;
    in.branch = m_branch;
    in.sidePlace = m_place;
    if (s.notesView) {
        in.notesTodo = s.notesView->todo();
        in.notesFolderId = s.notesView->folderId();
    }
    // Without a notifier a default configuration stands in, so the flags below take its defaults.
    const AppConfig config = s.config ? s.config->value() : AppConfig();
    in.dictationEnabled = config.macDictationEnabled;
    in.communityIsTab = config.communityEnabled && config.communityAsTab;
    in.learnEnabled = config.learnEnabled;
    // The fourth branch has one row but three possible faces. The community tab wins at any width;
    // otherwise a window exactly at the minimum width already gets the Settings label, and a
    // narrower one gets More.
    if (in.communityIsTab) {
        in.fourthLabel = l10nText("Community", "အသိုင်းအဝိုင်း");
        in.fourthGlyph = QStringLiteral("chats-circle");
    } else if (m_windowWidth >= kSideNavFullMinWindowWidth) {
        in.fourthLabel = l10nText("Settings", "ဆက်တင်များ");
        in.fourthGlyph = QStringLiteral("squares-four");
    } else {
        in.fourthLabel = l10nText("More", "နောက်ထပ်", "more tab");
        in.fourthGlyph = QStringLiteral("squares-four");
    }
    // Folders and counts that are loading or failed count as absent.
    if (s.folders && s.folders->state().status == LoadStatus::data && s.folders->state().value) {
        for (const Folder &folder : *s.folders->state().value)
            in.folders << SideNavFolder{folder.id(), folder.name(), folder.color(), folder.icon()};
    }
    // Unless the counts are loaded, these three fields keep their initial values.
    if (s.counts && s.counts->status() == LoadStatus::data && s.counts->counts()) {
        const FolderCounts &counts = *s.counts->counts();
        in.countsExact = counts.exact();
        in.totalNotes = counts.total();
        in.folderCounts = counts.byFolder();
    }
    in.openTodos = s.todos ? s.todos->value() : 0;
    return in;
}

QVariantList ShellSideNavModel::entries() const
{
    QVariantList list;
    for (const SideNavEntry &entry : sideNavFullEntries(inputs()))
        list << entry.toVariantMap();
    return list;
}

QVariantList ShellSideNavModel::railEntries() const
{
    QVariantList list;
    for (const SideNavEntry &entry : sideNavRailEntries(inputs()))
        list << entry.toVariantMap();
    return list;
}

QVariantList ShellSideNavModel::captureEntries() const
{
    // With no configuration the source list stays empty, and the menu is then just the quick note
    // entry.
    QStringList sources;
    if (m_sources->config) {
        for (ImportSource source : enabledImportSources(m_sources->config->value()))
            sources << importSourceName(source);
    }
    QVariantList list;
    for (const CaptureMenuEntry &entry : captureMenuEntries(sources))
        list << entry.toVariantMap();
    return list;
}

QString ShellSideNavModel::accountName() const
{
    const Sources &s = *m_sources;
    const std::optional<QString> displayName = s.profile ? s.profile->displayName() : std::nullopt;
    // The fallback is a temporary, and binding it to a const reference keeps it alive until the
    // function returns.
    const std::optional<User> &user = s.user ? s.user->user() : std::optional<User>();
    return sideNavAccountName(displayName, user ? user->userMetadata.toVariantMap() : QVariantMap(), user ? user->email : QString());
}

QString ShellSideNavModel::avatarUrl() const
{
    return m_sources->profile ? m_sources->profile->avatarUrl() : QString();
}

bool ShellSideNavModel::accountSelected() const
{
    // The false and empty notes arguments are harmless: they only decide between to-do, notes and
    // folder, never whether the result is "more". When the community holds the fourth branch, that
    // branch no longer stands for the account, so the answer is false.
    return !communityIsTab() && selectedSideNavPlace(m_place, m_branch, false, {}) == SideNavPlace::more;
}

bool ShellSideNavModel::communityIsTab() const
{
    const AppConfig config = m_sources->config ? m_sources->config->value() : AppConfig();
    return config.communityEnabled && config.communityAsTab;
}

void ShellSideNavModel::activate(const QString &action)
{
    // The actions object exists only after attach, so earlier taps are dropped.
    if (m_actions)
        m_actions->activate(action, m_place, m_branch);
}

void ShellSideNavModel::openSettings()
{
    // The flag is computed at the moment of the tap, because it decides whether the fourth branch
    // holds the settings or they must be pushed as a page.
    if (m_actions)
        m_actions->openSettings(communityIsTab());
}

void ShellSideNavModel::openAccount()
{
    // The side pages get the window width along with the location; the router is only the fallback
    // when there are no side pages, and it pushes the same location.
    const QString location = accountEntryLocation();
    if (m_sources->sidePages)
        m_sources->sidePages->openSettingsPage(location, m_windowWidth);
    else if (m_sources->router)
        m_sources->router->push(location);
}

void ShellSideNavModel::runCapture(const QString &value)
{
    if (m_actions)
        m_actions->runCapture(value);
}

void ShellSideNavModel::newFolder()
{
    // This goes straight to the request counter and not through the actions object, so it leaves
    // open side pages as they are.
    if (m_sources->newFolder)
        m_sources->newFolder->bump();
}

} // namespace corvella
