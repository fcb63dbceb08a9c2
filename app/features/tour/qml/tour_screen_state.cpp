/*
 * Connects the tour page to a TourController, which owns the story position and the timer.
 * attachTo() either builds the real dependencies from the scope or, for a preview, inert ones;
 * take() installs the controller and passes its signals on to the page. Titles, labels and chips
 * are not stored but looked up on each read, so a change of story or language only has to emit
 * textsChanged. Until a controller exists the getters give fallbacks and the actions do nothing.
 */
#include "features/tour/qml/tour_screen_state.h"
#include "router/navigator_key.h"

#include "analytics/analytics_client.h"
#include "core/errors/error_helpers.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/motion/motion_preference.h"
#include "core/providers/platform_providers.h"
#include "core/recording_strip/recording_state.h"
#include "core/router/app_router.h"
#include "coro/next_emission.h"
#include "domain/note_maps/note_maps.h"
#include "domain/notes/state/notes_providers.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <stdexcept>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("Tour");

// The name and properties are taken by value because the coroutine can outlive its caller. The
// caller drops the task, so a failed send has to be caught and logged here.
QCoro::Task<> sendEvent(AnalyticsClient *analytics, QString name, QVariantMap properties)
{
    try {
        co_await analytics->logEvent(name, properties);
    } catch (const std::exception &error) {
        logLine(kTag, QStringLiteral("event %1 not sent: ").arg(name) + safeErrorText(error));
    }
}

// The loaded notes once the list has a value; a failed load or a list that goes away fails.
QCoro::Task<QList<Note>> loadedNotes(QPointer<ProviderScope> scope)
{
    if (!scope)
        throw std::runtime_error("no provider scope");
    // The notifier can be destroyed during the wait below, hence the guarded pointer and the loop
    // condition.
    QPointer<NotesNotifier> notes = &scope->read(notesProvider);
    while (notes) {
        const NotesListState &state = notes->state();
        // Tested before the value, so a list that holds both an error and older notes counts as
        // failed. In the tour, the controller catches the exception and falls back to its sample
        // note.
        if (state.hasError())
            throw std::runtime_error("the notes did not load");
        // A value that is still being reloaded is not taken; the loop waits for the next state and
        // looks again.
        if (state.hasValue() && !state.isLoading())
            co_return *state.value;
        auto changed = nextEmission(notes.data(), &NotesNotifier::stateChanged);
        if (!co_await changed)
            break;
    }
    throw std::runtime_error("the notes went away");
}

// Milliseconds of the steady clock: the story timer must not jump when the wall clock is set.
qint64 monotonicMs()
{
    return QDeadlineTimer::current().deadline();
}

} // namespace

TourScreenState::TourScreenState(QObject *parent)
    : ScopeAttachedObject(parent)
{
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, &TourScreenState::textsChanged);
}

TourScreenState::~TourScreenState() = default;

void TourScreenState::attachTo(ProviderScope &scope)
{
    // A controller already installed through attach() is kept.
    if (m_controller)
        return;
    // Decided once for the life of the page: a later change of the setting is not followed.
    const bool autoPlay = !scope.read(motionPreferenceProvider).reduced();
    if (m_previewStory < 0) {
        attach(depsFrom(scope), autoPlay);
        return;
    }
    // The controller calls these six functions without testing them, so each needs a body even
    // when it does nothing. It does test the preferences and the remaining functions before use,
    // so those can stay unset.
    TourDeps still;
    still.track = [](const QString &, const QVariantMap &) {};
    still.now = [] { return monotonicMs(); };
    still.go = [](const QString &) {};
    still.pop = [] {};
    still.push = [](const QString &) {};
    still.afterNextFrame = [](std::function<void()>) {};
    take(std::make_unique<TourController>(m_origin, autoPlay, std::move(still)));
    // restore() is not called for a preview, so no stored position is read. goTo() ignores an
    // index outside the stories, which leaves the starting story on show.
    m_controller->goTo(m_previewStory);
}

void TourScreenState::attach(TourDeps deps, bool autoPlay)
{
    take(std::make_unique<TourController>(m_origin, autoPlay, std::move(deps)));
    // The first frame shows the first story; where the user left off is read after it.
    QPointer<TourController> made = m_controller.get();
    // The controller may be replaced or destroyed before the event loop gets here, so it is held
    // weakly; the context object cancels the call if this state goes first.
    QTimer::singleShot(0, this, [made] {
        if (made)
            made->restore();
    });
}

void TourScreenState::take(std::unique_ptr<TourController> controller)
{
    // Replacing the controller destroys the previous one, and its connections go with it.
    m_controller = std::move(controller);
    connect(m_controller.get(), &TourController::currentChanged, this, [this] {
        emit currentChanged();
        emit textsChanged();
    });
    connect(m_controller.get(), &TourController::progressChanged, this, &TourScreenState::progressChanged);
    // The getters switched from their fallbacks to the controller's values, so bindings read
    // before this point have to be told.
    emit readyChanged();
    emit currentChanged();
    emit textsChanged();
}

void TourScreenState::setPreviewStory(int story)
{
    if (story == m_previewStory)
        return;
    // Only attachTo() reads this value; a change after the controller is made does not move the
    // page.
    m_previewStory = story;
    emit previewStoryChanged();
}

TourDeps TourScreenState::depsFrom(ProviderScope &scope)
{
    // The controller copies these functions and may run them after the page is gone, so the
    // callbacks test guarded pointers before using the scope, router, maps or page.
    QPointer<ProviderScope> scoped(&scope);
    AnalyticsClient *analytics = &scope.read(analyticsClientProvider);
    QPointer<Router> router = &scope.read(appRouterProvider).router();
    QPointer<NavigatorKey> rootKey = &scope.read(appRouterProvider).rootNavigatorKey();
    QPointer<NoteMaps> maps = &scope.read(noteMapsProvider);
    QPointer<TourScreenState> self(this);

    TourDeps deps;
    deps.preferences = &scope.read(preferencesProvider);
    deps.track = [analytics](const QString &name, const QVariantMap &properties) {
        [[maybe_unused]] auto sending = sendEvent(analytics, name, properties);
    };
    deps.go = [router](const QString &location) {
        if (router)
            router->go(location);
    };
    deps.pop = [router] {
        if (router)
            router->pop();
    };
    deps.push = [router](const QString &location) {
        if (router)
            router->push(location);
    };
    deps.afterNextFrame = [self](std::function<void()> run) {
        QPointer<QQuickWindow> window = self ? self->m_window : nullptr;
        // Without a window there is no frame to wait for, so the next turn of the event loop
        // stands in for it.
        if (!window) {
            QTimer::singleShot(0, run);
            return;
        }
        // The handler needs its own connection to disconnect itself, but that exists only once
        // connect() returns; the shared holder bridges the gap. The connection is queued because
        // frameSwapped can be emitted on the render thread, while the callback belongs on the
        // window's thread.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection, run] {
            QObject::disconnect(*connection);
            run();
        }, Qt::QueuedConnection);
        // Asks for a frame, since an idle scene would draw none and the callback would keep
        // waiting.
        window->update();
    };
    deps.requestRecording = [scoped] {
        if (scoped)
            scoped->read(startRecordingRequestProvider).bump();
    };
    deps.loadNotes = [scoped] { return loadedNotes(scoped); };
    deps.noteHasMap = [maps](const Note &note) { return maps && maps->noteHasMap(note); };
    // The controller asks this after the tour is popped and opens the map only if the root
    // navigator still has a view.
    deps.rootNavigatorMounted = [rootKey] { return rootKey && rootKey->view(); };
    deps.openMap = [maps](const Note &note) {
        // The tour shows the map and takes no answer from it.
        if (maps)
            QCoro::connect(maps->open(note), maps.data(), [](const std::optional<QString> &) {});
    };
    deps.now = [] { return monotonicMs(); };
    return deps;
}

void TourScreenState::setOrigin(const QString &origin)
{
    if (origin == m_origin)
        return;
    // The controller copied the origin when it was made, so it has to be set before that to reach
    // the analytics events.
    m_origin = origin;
    emit originChanged();
}

void TourScreenState::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    m_window = window;
    emit windowChanged();
}

TourStoryTexts TourScreenState::texts() const
{
    // With no controller yet, current() is 0 and the first story's texts are shown.
    return tourStoryTexts(l10nForCurrentLocale(), tourStoryAt(current()));
}

QString TourScreenState::title() const { return texts().title; }
QString TourScreenState::text() const { return texts().text; }
QString TourScreenState::actionLabel() const { return texts().actionLabel; }
QString TourScreenState::actionIcon() const { return texts().icon; }

QVariantList TourScreenState::chips() const
{
    const AppLocalizations &l10n = l10nForCurrentLocale();
    QVariantList chips;
    for (int index = 0; index < kTourStoryCount; ++index) {
        const TourStoryTexts story = tourStoryTexts(l10n, tourStoryAt(index));
        chips.append(QVariantMap{{QStringLiteral("label"), story.chipLabel}, {QStringLiteral("icon"), story.icon}});
    }
    return chips;
}

void TourScreenState::goTo(int index)
{
    if (m_controller)
        m_controller->goTo(index);
}

void TourScreenState::next()
{
    // False marks a user's step: on the last story it ends the tour, whereas the timer's own call
    // passes true and stays there.
    if (m_controller)
        m_controller->advance(false);
}

void TourScreenState::close()
{
    if (m_controller)
        m_controller->close();
}

void TourScreenState::tryIt()
{
    if (m_controller)
        m_controller->tryIt();
}

void TourScreenState::hold()
{
    // Banks the time run so far. A timer started at 1000 ms and held at 1400 keeps 400; released
    // at 9000, it stands at 500 by 9100, so the pause does not count.
    if (m_controller)
        m_controller->hold();
}

void TourScreenState::release()
{
    // Has an effect only after a hold that stopped a running timer, so an extra release cannot
    // restart a story that has run out.
    if (m_controller)
        m_controller->release();
}

} // namespace corvella
