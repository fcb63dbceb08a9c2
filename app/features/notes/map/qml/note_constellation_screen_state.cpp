/*
 * Turns a set of notes into a map that can be panned, searched and stepped through, and holds the
 * state behind its QML view. Data runs one way: reload or setSample hands a record to setData,
 * which builds the model; relayout computes places for it on a worker; layoutDone takes the result
 * and rebuildWorld derives the boxes, neighbours and groups that hit testing, framing and the
 * panel read. The model is therefore new at once, while the world stays that of the last finished
 * layout until the next one ends. Pointer, key and window menu input ends in setView, the find and
 * selection methods or the shared chrome switches, and the notify signals tell QML what to read
 * again. Loading and opening notes need attachTo to have run first.
 */
#include "features/notes/map/qml/note_constellation_screen_state.h"

#include "core/l10n/app_localizations.h"
#include "core/router/app_router.h"
#include "features/notes/map/qml/constellation_rows.h"
#include "features/notes/map/qml/constellation_samples.h"
#include "domain/note_maps/map_input.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"
#include "router/router.h"
#include "thread_share/thread_share.h"

#include <QDateTime>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

const QString kLinksTag = QStringLiteral("NoteConstellation");
// Raised in the constructor and lowered in the destructor, so it counts live objects whether or
// not they were ever attached to a scope.
int g_constellationScreens = 0;

} // namespace

NoteConstellationScreenState::NoteConstellationScreenState(QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
    , m_switches(QStringLiteral("map.linksHintSeen"), kLinksTag)
{
    // With one thread, two layouts can't overlap in the pool; relayout also never queues a second
    // one, as it waits for layoutDone.
    m_layoutPool.setMaxThreadCount(1);
    connect(&m_layoutWatcher, &QFutureWatcher<ConstellationLayout>::finished, this,
        &NoteConstellationScreenState::layoutDone);
    // Connected before relayout because direct connections run in the order they were made:
    // m_allMeasured is already up to date when the new layout is asked for.
    connect(&m_sizes, &MapCardSizes::changed, this, &NoteConstellationScreenState::countMeasured);
    connect(&m_sizes, &MapCardSizes::changed, this, &NoteConstellationScreenState::relayout);
    ++g_constellationScreens;
}

int NoteConstellationScreenState::aliveCount()
{
    return g_constellationScreens;
}

NoteConstellationScreenState::~NoteConstellationScreenState()
{
    // The worker holds copies only; waiting keeps its result from arriving at a state that is gone.
    m_layoutWatcher.waitForFinished();
    --g_constellationScreens;
}

// QML calls this after the declared properties are set, so a sample given there is already in
// m_sample and the reload started by attachTo returns at once. With no scope found, nothing is
// loaded.
void NoteConstellationScreenState::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

void NoteConstellationScreenState::attachTo(ProviderScope &scope)
{
    // Has to come before reload, which does nothing without a scope. A second call reads the
    // switches and loads again but keeps the first registration, so commands aren't connected
    // twice.
    m_scope = &scope;
    m_switches.read(scope);
    if (!m_registration) {
        // The window menu's map items apply while this map is open; it has nothing to fold.
        m_registration = std::make_unique<MapCommandsRegistration>(scope, this, false);
        connect(m_registration->commands(), &MapCommands::command, this, &NoteConstellationScreenState::onCommand);
    }
    emit chromeChanged();
    reload();
}

void NoteConstellationScreenState::setSample(const QString &kind)
{
    // Stored before the data is shown: while it is not empty, reload returns early and the made-up
    // notes stay.
    m_sample = kind;
    setData(constellationSample(kind));
}

void NoteConstellationScreenState::reload()
{
    if (!m_scope || !m_sample.isEmpty())
        return;
    m_loading = true;
    m_failed = false;
    emit modelChanged();
    // Each load carries its own number, and only the newest may touch the state. If a second
    // reload starts while the first still runs, the counter stands at 2, and the first one's
    // result, carrying 1, is dropped whether it succeeded or failed.
    const int generation = ++m_loadGeneration;
    // The scope is a parameter rather than a capture: a coroutine copies its parameters into its
    // own frame, while captures live in this temporary lambda, which is gone once the statement
    // ends and the load may still be suspended.
    QCoro::Task<ConstellationData> loading = [](QPointer<ProviderScope> scope) -> QCoro::Task<ConstellationData> {
        co_return co_await scope->read(constellationDataProvider).load();
    }(m_scope);
    // The callbacks can run after the screen has been destroyed, so they go through a guarded
    // pointer and test it before touching a member.
    QPointer<NoteConstellationScreenState> self(this);
    QCoro::connect(std::move(loading).then(
                       [self, generation](const ConstellationData &data) {
                           if (self && generation == self->m_loadGeneration)
                               self->setData(data);
                       },
                       [self, generation](const std::exception &error) {
                           logLine(kLinksTag, QStringLiteral("not loaded: ") + QString::fromUtf8(error.what()));
                           if (!self || generation != self->m_loadGeneration)
                               return;
                           // A failed reload keeps the map that was shown.
                           self->m_loading = false;
                           self->m_failed = true;
                           emit self->modelChanged();
                       }),
        this, [] {});
}

void NoteConstellationScreenState::setData(const ConstellationData &data)
{
    // A copy, so that the placeholder title goes into the model's input only and the caller's
    // record stays as it was. A title of nothing but spaces counts as empty.
    QList<ConstellationNoteInput> notes = data.notes;
    for (ConstellationNoteInput &note : notes) {
        if (note.title.trimmed().isEmpty())
            note.title = l10nText(QStringLiteral("Untitled Note"), QStringLiteral("ခေါင်းစဉ်မဲ့ မှတ်စု"), "note body");
    }
    m_model = buildConstellation(notes, data.payload);
    countMeasured();
    // Raised before modelChanged because body() reads it: from the first build on, an undrawable
    // model means "tooFew" rather than "loading" or "error".
    ++m_modelBuilds;
    m_loading = false;
    m_failed = false;
    if (!m_selected.isEmpty() && !m_world.titles.contains(m_selected))
        m_selected.clear();
    emit modelChanged();
    relayout();
}

QString NoteConstellationScreenState::body() const
{
    // Asked before the loading and failure flags, so a map already shown stays through a reload
    // and through a failed one. The flags decide the body only until the first model is built.
    if (m_model.drawable())
        return QStringLiteral("map");
    if (m_loading && m_modelBuilds == 0)
        return QStringLiteral("loading");
    if (m_failed && m_modelBuilds == 0)
        return QStringLiteral("error");
    return m_modelBuilds == 0 ? QStringLiteral("loading") : QStringLiteral("tooFew");
}

void NoteConstellationScreenState::relayout()
{
    // The newest request wins: while one layout runs, the next starts from the inputs as they are when it ends.
    if (m_layoutPending) {
        // A flag rather than a count: five requests during one run lead to a single further
        // layout, started by layoutDone.
        m_layoutAgain = true;
        return;
    }
    m_layoutPending = true;
    m_layoutAgain = false;
    ++m_layoutRuns;
    // The model, sizes and gaps are taken by value here, on the object's own thread, so the worker
    // never reads a member that a new record or size report could change under it.
    const ConstellationModel model = m_model;
    const QHash<QString, QSizeF> sizes = m_sizes.measured();
    const ConstellationGaps gaps = constellationGaps(narrow());
    m_layoutWatcher.setFuture(QtConcurrent::run(&m_layoutPool, [gaps, model, sizes] {
        // Where the frames and the layout share a processor, the frames come first and the layout takes what they
        // leave: at an even share a frame drawn while a layout ran took nearly twice as long as one drawn without.
        thread_share::lowerCallingThread();
        // A card not measured yet gives nullopt instead of a zero size, which lets the layout tell
        // an unknown size from a real one.
        return layoutConstellation(gaps, model, [&sizes](const QString &id) -> std::optional<QSizeF> {
            const auto found = sizes.constFind(id);
            return found == sizes.cend() ? std::nullopt : std::optional<QSizeF>(*found);
        });
    }));
}

void NoteConstellationScreenState::layoutDone()
{
    // Cleared before the relayout below; otherwise that call would see a layout still pending,
    // only set the flag again and never start. In that case the finished result is dropped, as its
    // inputs are out of date, and the previous layout stays drawn.
    m_layoutPending = false;
    if (m_layoutAgain) {
        relayout();
        return;
    }
    m_layout = m_layoutWatcher.result();
    ++m_layoutRevision;
    rebuildWorld();
}

void NoteConstellationScreenState::rebuildWorld()
{
    // The order matters: refit reads the new world, the signals make QML read both, and
    // refreshHits comes last because the reveal it may queue looks up the new boxes.
    m_world = constellationWorldOf(m_model, m_layout, m_sizes.measured());
    refit();
    emit layoutChanged();
    emit focusChanged();
    emit panelChanged();
    refreshHits();
}

void NoteConstellationScreenState::refit()
{
    // Updates the bounds and the fitted view only. Once setView has run, current() returns m_user,
    // so a refit after a resize or a new layout doesn't move a view the person has chosen.
    const ConstellationFit fitted = constellationFit(m_world, m_screen, insets(), narrow(), m_nameLineRatio);
    m_bounds = fitted.bounds;
    m_fitted = fitted.view;
    emit viewChanged();
}

MapInsets NoteConstellationScreenState::insets() const
{
    MapInsets room;
    room.top = mapTopInset(m_topBarBottom);
    // Side panel and overview take room from the view on wide screens only; on a narrow one just
    // the top inset is set here. Since the selection is read here, a view fitted after select
    // already allows for the panel.
    if (!m_selected.isEmpty() && !narrow())
        room.right += 384;
    if (!narrow() && m_switches.overviewShown())
        room.bottom += 120;
    return room;
}

void NoteConstellationScreenState::setScreenSize(QSizeF size)
{
    // A size with no width or no height is ignored and the last real one kept, so the fit never
    // works with an empty screen.
    if (size == m_screen || size.isEmpty())
        return;
    // Read before m_screen changes, since narrow() looks at it. Going from 1280 to 500 wide
    // crosses the limit of 600 and needs a new layout, which refits when it is done; going from
    // 500 to 599 only refits.
    const bool wasNarrow = narrow();
    m_screen = size;
    // The narrow form lays out with its own gaps; the chrome follows the new size at once either way.
    if (wasNarrow != narrow()) {
        emit viewChanged();
        relayout();
    } else {
        refit();
    }
}

void NoteConstellationScreenState::setTopBarBottom(double bottom)
{
    if (bottom == m_topBarBottom)
        return;
    m_topBarBottom = bottom;
    refit();
}

void NoteConstellationScreenState::setNameLineRatio(double ratio)
{
    // Only Latin's lines or taller count, and a label re-measured at the zoom its refit chose never refits again.
    const double taller = std::max(1.0, ratio);
    // Compared with the stored ratio, not the last one reported, so small steps can't add up
    // unnoticed. With 1.30 stored, 1.33 is ignored and 1.36 is taken; a ratio of 0.8 counts as 1.
    if (std::abs(taller - m_nameLineRatio) < 0.05)
        return;
    m_nameLineRatio = taller;
    refit();
}

QString NoteConstellationScreenState::zoomLabel() const
{
    return QStringLiteral("%1%").arg(std::lround(viewScale() * 100));
}

void NoteConstellationScreenState::setView(const MapView &view)
{
    // From here on current() returns m_user, and nothing sets the flag back. Even fit() stores its
    // result as the person's view, so later refits leave it alone.
    m_moved = true;
    m_user = view;
    emit viewChanged();
}

void NoteConstellationScreenState::zoomCentre(double factor)
{
    zoomAt(QPointF(m_screen.width() / 2, m_screen.height() / 2), factor);
}

void NoteConstellationScreenState::zoom100()
{
    // The factor is relative to the current scale: at a scale of 0.5 it is 2.
    zoomCentre(1.0 / viewScale());
}

void NoteConstellationScreenState::fit()
{
    setView(fitRect(m_bounds, m_screen, insets(), 0.05, 1.0));
}

void NoteConstellationScreenState::frame(const QRectF &rect)
{
    setView(fitRect(rect, m_screen, insets(), 0.35, 1.0));
}

void NoteConstellationScreenState::reveal(const QString &id)
{
    const auto found = m_world.boxes.constFind(id);
    if (found == m_world.boxes.cend())
        return;
    const MapInsets room = insets();
    // A card already in the free part of the screen with 40 units to spare around it leaves the
    // view alone, so stepping through nearby hits doesn't make the map jump.
    if (rectVisible(found->adjusted(-40, -40, 40, 40), current(), m_screen, room))
        return;
    const double zoom = std::max(viewScale(), 0.8);
    const QPointF centre((m_screen.width() - room.left - room.right) / 2 + room.left,
        (m_screen.height() - room.top - room.bottom) / 2 + room.top);
    // A screen point is the world point times the zoom plus the offset, so the offset is the
    // wanted centre less the scaled card centre. With the free centre at x 448, a card centred at
    // 1000 and a zoom of 0.8, it is 448 - 800 = -352.
    setView(MapView(zoom, centre - found->center() * zoom));
}

void NoteConstellationScreenState::doubleTapAt(QPointF point)
{
    if (cardAt(point).isEmpty())
        zoomAt(point, 1.8);
}

QString NoteConstellationScreenState::cardAt(QPointF point) const
{
    // The world may still hold the boxes of an earlier model until the next layout ends, so the
    // model is asked whether a map is shown at all.
    if (!m_model.drawable())
        return {};
    const MapView view = current();
    // Undoes the view: with an offset of 100 and a scale of 0.5, screen x 300 is world x 400.
    const QPointF world = (point - view.offset()) / view.scale();
    // Backwards: the cards are drawn in node order, so a later card lies over an earlier one.
    for (auto entry = m_world.orderedBoxes.crbegin(); entry != m_world.orderedBoxes.crend(); ++entry) {
        if (entry->second.contains(world))
            return entry->first;
    }
    return {};
}

void NoteConstellationScreenState::countMeasured()
{
    // A model without nodes counts as fully measured.
    m_allMeasured = std::all_of(m_model.nodes.cbegin(), m_model.nodes.cend(),
        [this](const ConstellationNode &node) { return m_sizes.contains(node.id); });
}

void NoteConstellationScreenState::reportSize(const QString &id, double width, double height)
{
    m_sizes.report(id, QSizeF(width, height));
}

void NoteConstellationScreenState::setFindText(const QString &text)
{
    if (text == m_findText)
        return;
    m_findText = text;
    // -1 stands for no current hit. It is set before refreshHits, which goes to the first hit only
    // when it finds this value.
    m_hitIndex = -1;
    refreshHits();
}

void NoteConstellationScreenState::refreshHits()
{
    m_hits = constellationHits(m_model, m_findText);
    emit findChanged();
    // The overview's marked boxes include the hits but are notified by focusChanged, so
    // findChanged alone would leave them stale.
    emit focusChanged();
    if (m_hits.isEmpty() || m_hitIndex != -1)
        return;
    // Runs from the event loop, so the state is tested again. If the text changed twice before
    // then, two of these are queued: the first sets the index to 0 and the second finds it set and
    // leaves.
    QTimer::singleShot(0, this, [this] {
        if (m_hitIndex != -1 || m_hits.isEmpty())
            return;
        m_hitIndex = 0;
        emit findChanged();
        reveal(m_hits.first());
    });
}

QString NoteConstellationScreenState::hitText() const
{
    if (m_findText.trimmed().isEmpty())
        return {};
    if (m_hits.isEmpty())
        return l10nText(QStringLiteral("None"), QStringLiteral("မတွေ့ပါ"), "map find");
    // Until the queued step to the first hit has run the index is still -1, which is shown as 1.
    // The number goes in first in both languages, because arg() fills the lowest marker wherever
    // it stands in the text.
    return l10nText(QStringLiteral("%1 of %2"), QStringLiteral("%2 ခုမှာ %1")).arg(std::max(m_hitIndex, 0) + 1).arg(m_hits.size());
}

void NoteConstellationScreenState::stepHit(int step)
{
    if (m_hits.isEmpty())
        return;
    const int count = int(m_hits.size());
    // Shift+Enter with no current hit goes to the last one.
    const int from = m_hitIndex < 0 && step < 0 ? 0 : m_hitIndex;
    // Adding the count before the second remainder keeps a step back from going negative. With
    // three hits, 2 and +1 give 0, and 0 and -1 give 2. With no current hit, +1 starts from -1 and
    // gives 0, while -1 starts from 0 and gives 2.
    m_hitIndex = ((from + step) % count + count) % count;
    emit findChanged();
    reveal(m_hits.at(m_hitIndex));
}

void NoteConstellationScreenState::setHovered(const QString &id)
{
    if (id == m_hovered)
        return;
    m_hovered = id;
    emit focusChanged();
}

QStringList NoteConstellationScreenState::focusSet() const
{
    const QString focus = m_hovered.isEmpty() ? m_selected : m_hovered;
    if (focus.isEmpty())
        return {};
    QStringList set{focus};
    for (const ConstellationNeighbour &neighbour : m_world.neighbours.value(focus))
        set.append(neighbour.id);
    return set;
}

QVariantList NoteConstellationScreenState::cards() const
{
    return constellationCardRows(m_model);
}

QVariantList NoteConstellationScreenState::groups() const
{
    return constellationGroupRows(m_world);
}

QVariantList NoteConstellationScreenState::links() const
{
    return constellationLinkRows(m_layout);
}

QVariantMap NoteConstellationScreenState::panel() const
{
    return constellationPanel(m_model, m_world, m_selected);
}

void NoteConstellationScreenState::tapNote(const QString &id)
{
    // The first tap selects a note and a tap on the selected one opens it.
    if (id == m_selected)
        openNote(id);
    else
        select(id);
}

void NoteConstellationScreenState::select(const QString &id)
{
    m_selected = id;
    emit focusChanged();
    emit panelChanged();
    // Framed after the frame, with the panel's room taken from the view.
    QTimer::singleShot(0, this, [this, id] {
        // Another note may have been selected, or this one deselected, before the timer ran; only
        // the selection still standing is framed.
        if (m_selected != id)
            return;
        QList<QRectF> rects;
        if (m_world.boxes.contains(id))
            rects.append(m_world.boxes.value(id));
        for (const ConstellationNeighbour &neighbour : m_world.neighbours.value(id)) {
            if (m_world.boxes.contains(neighbour.id))
                rects.append(m_world.boxes.value(neighbour.id));
        }
        // With neither the note nor a neighbour laid out there is nothing to frame, and the view
        // stays.
        if (const std::optional<QRectF> around = boundsOf(rects, 40))
            frame(*around);
    });
}

void NoteConstellationScreenState::deselect()
{
    m_selected.clear();
    emit focusChanged();
    emit panelChanged();
}

void NoteConstellationScreenState::openNote(const QString &id)
{
    // Only a note id goes into an address; anything else would name another page.
    if (!isNoteIdShape(id)) {
        logLine(kLinksTag, QStringLiteral("not a note id, not opened"));
        return;
    }
    if (!m_scope)
        return;
    try {
        m_scope->read(appRouterProvider).router().push(QStringLiteral("/note/") + id);
    } catch (...) {
        logLine(kLinksTag, QStringLiteral("note not opened: ") + currentExceptionText());
    }
}

void NoteConstellationScreenState::openSelected()
{
    if (!m_selected.isEmpty())
        openNote(m_selected);
}

bool NoteConstellationScreenState::key(int key, const QString &text, int modifiers, bool findFocused)
{
    // Space is offered to the switches first, with the find field's focus, and a press they take
    // never reaches the key table.
    if (m_switches.pressSpace(key, findFocused)) {
        emit chromeChanged();
        return true;
    }
    const auto held = Qt::KeyboardModifiers(modifiers);
    const NoteMapKeyAction action = constellationKeyAction({key, text, bool(held & (Qt::ControlModifier | Qt::MetaModifier)),
        bool(held & Qt::ShiftModifier), findFocused, m_switches.controlsOpen(), !m_selected.isEmpty()});
    // Handled here because performMapKeyAction would end in stepBack(), which has no way to pass
    // on that the find field has the focus.
    if (action.kind == NoteMapKeyAction::Kind::stepBack)
        stepBackFrom(findFocused);
    else
        performMapKeyAction(*this, action);
    return action.handled;
}

bool NoteConstellationScreenState::keyUp(int key, bool autoRepeat)
{
    const bool taken = m_switches.releaseSpace(key, autoRepeat);
    if (taken)
        emit chromeChanged();
    return taken;
}

void NoteConstellationScreenState::onCommand(const QString &command)
{
    // A note opened from the map lies on top: its page takes the commands, and this map drops them.
    if (onTop())
        performMapKeyAction(*this, constellationCommandAction(command));
}

bool NoteConstellationScreenState::onTop() const
{
    if (!m_scope)
        return false;
    try {
        // Only the start of the address is compared, so anything following the path still counts
        // as this map.
        return m_scope->read(appRouterProvider).router().topPage().location.startsWith(QLatin1String("/note-links"));
    } catch (...) {
        // A scope without the app's router (a preview's) has no pages: the map is all there is.
        return true;
    }
}

void NoteConstellationScreenState::toggleFullScreen()
{
    if (m_registration && m_registration->commands())
        QCoro::connect(m_registration->commands()->toggleFullScreen(), this, [] {});
}

void NoteConstellationScreenState::toggleOverview()
{
    m_switches.toggleOverview();
    emit chromeChanged();
    // Showing or hiding the overview changes the bottom inset on a wide screen, and with it the
    // fitted view.
    refit();
}

void NoteConstellationScreenState::setWheel(const QString &name)
{
    m_switches.setWheel(name);
    emit chromeChanged();
}

void NoteConstellationScreenState::goTo(QPointF world)
{
    const double zoom = viewScale();
    // Uses the middle of the whole screen, without the insets that reveal allows for.
    setView(MapView(zoom, QPointF(m_screen.width() / 2, m_screen.height() / 2) - world * zoom));
}

void NoteConstellationScreenState::frameGroup(int index)
{
    // The index comes from QML, and the groups may have been rebuilt since it was read.
    if (index >= 0 && index < m_world.groups.size())
        setView(constellationGroupView(m_world.groups.at(index).rect, m_screen, insets(), m_nameLineRatio));
}

QVariantList NoteConstellationScreenState::overviewBoxes() const
{
    return constellationOverviewBoxes(m_world);
}

QVariantList NoteConstellationScreenState::overviewMarked() const
{
    QStringList marked = m_hits;
    if (!m_selected.isEmpty())
        marked.append(m_selected);
    return constellationMarkedBoxes(m_world, marked);
}

void NoteConstellationScreenState::stepBack()
{
    stepBackFrom(false);
}

void NoteConstellationScreenState::stepBackFrom(bool findFocused)
{
    std::optional<std::chrono::milliseconds> since;
    // Left empty when Escape isn't armed, which tells escapeStep a first press from one that
    // follows an arming.
    if (m_armedAt)
        since = std::chrono::milliseconds(m_clock() - *m_armedAt);
    // A focused find field counts as a search even with no text in it. Clearing then changes no
    // text, but focusMapRequested still hands the keys back to the map.
    switch (escapeStep(m_switches.controlsOpen(), !m_findText.isEmpty() || findFocused, !m_selected.isEmpty(), since)) {
    case EscapeStep::closeHelp: closeControls(); break;
    case EscapeStep::clearSearch:
        setFindText(QString());
        emit focusMapRequested();
        break;
    case EscapeStep::deselect: deselect(); break;
    case EscapeStep::arm: arm(); break;
    case EscapeStep::close: close(); break;
    }
}

void NoteConstellationScreenState::arm()
{
    const qint64 at = m_clock();
    m_armedAt = at;
    emit chromeChanged();
    QTimer::singleShot(kEscapeArmWindow, this, [this, at] {
        // Only the arming that started this timer is undone. Armed at 1000 and again at 1500, the
        // first timer finds 1500 and leaves the second arming its full window.
        if (m_armedAt == at) {
            m_armedAt.reset();
            emit chromeChanged();
        }
    });
}

void NoteConstellationScreenState::dismissHint()
{
    m_switches.dismissHint();
    emit chromeChanged();
}

void NoteConstellationScreenState::close()
{
    m_armedAt.reset();
    emit chromeChanged();
    // Sent before the pop and even without a scope, so listeners hear of it while the page is
    // still there.
    emit closing();
    if (!m_scope)
        return;
    try {
        Router &router = m_scope->read(appRouterProvider).router();
        // When there is no page beneath to go back to, the map stays where it is.
        if (router.canPop())
            router.pop();
    } catch (...) {
        logLine(kLinksTag, QStringLiteral("map not closed: ") + currentExceptionText());
    }
}

} // namespace corvella
