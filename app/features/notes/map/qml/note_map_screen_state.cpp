/*
 * Holds the state behind the map screen and passes input from QML to the parts that act on it. A
 * note becomes m_model, the hidden kinds filter that into m_shown, and relayout places the cards,
 * gives their boxes to the viewport and refreshes hits and rows. Changes to folds, kinds, card
 * sizes or language re-enter this chain at the step they affect. Scope and note may arrive in
 * either order, and the links are made once both are there. Signals tell QML which group of
 * properties to read again.
 */
#include "features/notes/map/qml/note_map_screen_state.h"

#include "core/l10n/app_localizations.h"
#include "core/l10n/current_app_locale.h"
#include "core/providers/platform_providers.h"
#include "domain/note_maps/map_commands.h"
#include "domain/note_maps/note_constellation.h"
#include "features/notes/map/note_map_find.h"
#include "features/notes/map/note_map_keys.h"
#include "features/notes/map/note_map_kinds.h"
#include "features/notes/map/qml/note_map_cards.h"
#include "features/notes/map/qml/note_map_screen_links.h"
#include "features/notes/map/qml/note_map_session.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "providers/provider_scope.h"

#include <QDateTime>

#include <cmath>

namespace corvella {

namespace {

const QString kMapTag = QStringLiteral("NoteMap");

} // namespace

NoteMapScreenState::NoteMapScreenState(QObject *parent)
    : QObject(parent)
    , m_nodes(std::make_unique<NoteMapNodes>())
    , m_switches(QStringLiteral("map.hintSeen"), kMapTag)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    // One shot per arming: when the window runs out, the armed state is cleared and the chrome
    // redrawn, so a later Escape starts afresh.
    m_escTimer.setSingleShot(true);
    m_escTimer.setInterval(int(kEscapeArmWindow.count()));
    connect(&m_escTimer, &QTimer::timeout, this, [this] {
        m_armedAt.reset();
        emit chromeChanged();
    });
    // A language change rebuilds the model from the note, so that texts made while building it
    // follow the new language.
    connect(CurrentAppLocaleSignal::instance(), &CurrentAppLocaleSignal::changed, this, [this] { rebuildModel(); });
    // Cards are first placed with estimated sizes; a change in the measured ones lays the map out
    // again.
    connect(&m_sizes, &MapCardSizes::changed, this, &NoteMapScreenState::relayout);
}

NoteMapScreenState::~NoteMapScreenState()
{
    // The session is finished even when the screen goes away without ask(), so whoever waits on it
    // gets an end. After ask() it receives the same text a second time.
    if (m_session)
        m_session->finish(m_askText);
}

void NoteMapScreenState::componentComplete()
{
    // Without a scope the map still lays out and draws, but has no links and so no to-dos or
    // player.
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

void NoteMapScreenState::attachTo(ProviderScope &scope)
{
    m_scope = &scope;
    // This runs on completion and again from setNote, so the second test keeps the links from
    // being made twice.
    if (m_note && !m_links) {
        m_links = std::make_unique<NoteMapScreenLinks>(scope, *m_note, this);
        connect(m_links.get(), &NoteMapScreenLinks::changed, this, &NoteMapScreenState::panelChanged);
        connect(m_links->commands(), &MapCommands::command, this, &NoteMapScreenState::onCommand);
    }
    m_switches.read(scope);
    m_viewport.setChrome(!m_selected.isEmpty(), m_switches.overviewShown());
    emit chromeChanged();
    relayout();
}

QVariant NoteMapScreenState::noteValue() const
{
    return m_note ? QVariant::fromValue(*m_note) : QVariant();
}

void NoteMapScreenState::setNoteValue(const QVariant &note)
{
    // A value that does not hold a Note is ignored, and the screen goes on waiting for one.
    if (note.canConvert<Note>())
        setNote(note.value<Note>());
}

void NoteMapScreenState::setNote(const Note &note)
{
    // The note is fixed for the screen's life: the map shows the value it opened with.
    if (m_note)
        return;
    // The note is stored first because attachTo makes the links from it. The model is built last,
    // replacing the empty one that attachTo has just laid out.
    m_note = note;
    if (m_scope)
        attachTo(*m_scope);
    rebuildModel();
}

QObject *NoteMapScreenState::session() const
{
    return m_session;
}

void NoteMapScreenState::setSession(QObject *session)
{
    // An object of another type becomes null here, which the later tests treat as having no
    // session.
    m_session = qobject_cast<NoteMapSession *>(session);
    emit modelChanged();
}

void NoteMapScreenState::setView(QQuickItem *view)
{
    m_view = view;
    emit modelChanged();
}

QString NoteMapScreenState::subtitle() const
{
    return noteMapTopicCount(m_model.topicCount) + QStringLiteral(" · ") + noteMapItemCount(m_model.leafCount);
}

QString NoteMapScreenState::accessibleName() const
{
    return l10nText(QStringLiteral("Map of this note"), QStringLiteral("ဒီမှတ်စုရဲ့ မြေပုံ")) + QStringLiteral(" — ")
        + noteMapTopicCount(m_model.topicCount) + QStringLiteral(", ") + noteMapItemCount(m_model.leafCount);
}

QVariantList NoteMapScreenState::legend() const
{
    return noteMapLegend(m_model, m_hidden);
}

void NoteMapScreenState::setScreenSize(QSizeF size)
{
    // An empty size, with no width or no height, is skipped so that the viewport keeps its last
    // usable one.
    if (size == m_viewport.screen() || size.isEmpty())
        return;
    const bool wasNarrow = m_viewport.narrow();
    m_viewport.setScreen(size);
    // Crossing the narrow limit changes card widths, gaps and sides, so the layout is redone.
    // relayout sets the chrome itself, hence the else.
    if (wasNarrow != m_viewport.narrow())
        relayout();
    else
        m_viewport.setChrome(!m_selected.isEmpty(), m_switches.overviewShown());
    emit viewChanged();
}

void NoteMapScreenState::setTopBarBottom(double bottom)
{
    if (bottom == m_viewport.topBarBottom())
        return;
    m_viewport.setTopBarBottom(bottom);
    emit viewChanged();
}

QString NoteMapScreenState::zoomLabel() const
{
    // Rounded to whole percent: a scale of 0.756 shows as 76%.
    return QString::number(std::lround(viewScale() * 100)) + QLatin1Char('%');
}

QSizeF NoteMapScreenState::worldSize() const
{
    // At least 1 by 1, so that an empty layout does not give the view a zero size to divide by.
    return QSizeF(std::max(1.0, m_layout.size.width()), std::max(1.0, m_layout.size.height()));
}

QVariantList NoteMapScreenState::edges() const
{
    QVariantList edges;
    for (const MapEdge &edge : m_layout.edges) {
        edges.append(QVariantMap{{QStringLiteral("x1"), edge.from.x()}, {QStringLiteral("y1"), edge.from.y()},
            {QStringLiteral("x2"), edge.to.x()}, {QStringLiteral("y2"), edge.to.y()},
            {QStringLiteral("root"), edge.fromRoot}});
    }
    return edges;
}

QVariantList NoteMapScreenState::overviewBoxes() const
{
    QVariantList boxes;
    for (const auto &[id, rect] : m_viewport.boxes())
        boxes.append(rect);
    return boxes;
}

QVariantList NoteMapScreenState::overviewMarked() const
{
    QVariantList marked;
    for (const auto &[id, rect] : m_viewport.boxes()) {
        // Going through the boxes leaves out a selected leaf that is hidden or folded away, since
        // it has no box.
        if (id == m_selected || m_hits.contains(id))
            marked.append(rect);
    }
    return marked;
}

bool NoteMapScreenState::canFold() const
{
    for (const MapBranch &branch : m_shown.branches) {
        if (!branch.leaves.isEmpty())
            return true;
    }
    return false;
}

void NoteMapScreenState::setFindText(const QString &text)
{
    // Setting the same text again keeps the current hit; any other text goes back to the first.
    if (text == m_findText)
        return;
    m_findText = text;
    // Every change starts from no current hit; the next layout moves to the first one.
    m_hitIndex = -1;
    refreshHits();
}

void NoteMapScreenState::setFindFocused(bool focused)
{
    if (focused == m_findFocused)
        return;
    m_findFocused = focused;
    emit findChanged();
}

QString NoteMapScreenState::hitText() const
{
    if (!searching())
        return {};
    if (m_hits.isEmpty())
        return l10nText(QStringLiteral("None"), QStringLiteral("မတွေ့ပါ"), "map find");
    // The index starts at 0 and the label at 1, so index 2 of five hits reads "3 of 5". Before the
    // first hit is revealed the index is -1, which also shows as 1.
    const int current = m_hitIndex < 1 ? 1 : m_hitIndex + 1;
    return l10nText(QStringLiteral("%1 of %2"), QStringLiteral("%2 ခုမှာ %1")).arg(current).arg(m_hits.size());
}

void NoteMapScreenState::setWheel(const QString &name)
{
    m_switches.setWheel(name);
    emit chromeChanged();
}

void NoteMapScreenState::rebuildModel()
{
    // The language signal can arrive before there is a note.
    if (!m_note)
        return;
    // Folds, hidden kinds and the selection are kept by id or kind outside the model, so they
    // survive the rebuild.
    m_model = noteMapOf(*m_note);
    emit modelChanged();
    emit legendChanged();
    relayout();
}

// Gives the measured size of a card, or an estimate until the view has reported one. The estimate
// takes an id containing a slash for a leaf's, and supplies the width the card will be drawn with
// and a height of 64.
QSizeF NoteMapScreenState::sizeOf(const QString &id) const
{
    const auto it = m_sizes.measured().constFind(id);
    if (it != m_sizes.measured().constEnd())
        return *it;
    const NoteMapCardWidths widths = noteMapCardWidths(narrow());
    const double width = id == QLatin1String("root") ? widths.root : (id.contains(QLatin1Char('/')) ? widths.leaf : widths.hub);
    return QSizeF(width, 64);
}

// Redoes everything that depends on card positions. The order matters: filter, place, hand over
// the boxes, then refresh hits and rows, which read m_shown and m_layout.
void NoteMapScreenState::relayout()
{
    m_shown = shownNoteMap(m_model, m_hidden);
    // Two branches stay on one side even on a wide screen; from three on they may take both sides.
    // A narrow screen keeps to one.
    const int sides = narrow() || m_shown.branches.size() < 3 ? 1 : 2;
    m_layout = layoutNoteMap(m_folded, noteMapGaps(narrow()), m_shown, sides, [this](const QString &id) { return sizeOf(id); });
    QList<std::pair<QString, QRectF>> boxes;
    QStringList hubIds;
    m_allMeasured = true;
    const auto addBox = [&](const QString &id) {
        const auto at = m_layout.positions.constFind(id);
        // An id without a position gets no box, so the viewport cannot be sent to it.
        if (at == m_layout.positions.constEnd())
            return;
        boxes.append({id, QRectF(*at, sizeOf(id))});
        // One card still on its estimated size is enough to make this false for the whole map.
        m_allMeasured = m_allMeasured && m_sizes.contains(id);
    };
    addBox(QStringLiteral("root"));
    for (const MapBranch &branch : std::as_const(m_shown.branches)) {
        hubIds << branch.id;
        addBox(branch.id);
        // Leaves of a folded hub are not drawn, as in noteMapCards, so they get no boxes either.
        if (m_folded.contains(branch.id))
            continue;
        for (const MapLeaf &leaf : branch.leaves)
            addBox(leafNodeId(branch.id, leaf.id));
    }
    m_viewport.setChrome(!m_selected.isEmpty(), m_switches.overviewShown());
    m_viewport.setBoxes(std::move(boxes), hubIds);
    m_rootEdges = noteMapEdgesSvg(m_layout.edges, true);
    m_leafEdges = noteMapEdgesSvg(m_layout.edges, false);
    refreshHits();
    emit layoutChanged();
    emit viewChanged();
}

// Finds the hits again in what is shown now, then updates the rows that display them. It runs for
// a new search text and after a layout, since folding and hiding change what can be found.
void NoteMapScreenState::refreshHits()
{
    m_hits = noteMapHits(m_shown, m_folded, m_findText);
    // If the third hit was current, at index 2, and two remain, the index no longer fits and the
    // search starts again from the first.
    if (m_hitIndex >= m_hits.size())
        m_hitIndex = -1;
    refreshNodes();
    emit findChanged();
    emit layoutChanged();
    if (!m_hits.isEmpty() && m_hitIndex == -1)
        revealFirstHitLater();
}

void NoteMapScreenState::refreshNodes()
{
    // The inputs point at members, which is fine because noteMapCards is finished with them before
    // this returns.
    NoteMapCardInputs inputs;
    inputs.model = &m_model;
    inputs.shown = &m_shown;
    inputs.layout = &m_layout;
    inputs.folded = m_folded;
    inputs.hits = QSet<QString>(m_hits.cbegin(), m_hits.cend());
    inputs.selected = m_selected;
    inputs.searching = searching();
    inputs.narrow = narrow();
    m_nodes->setNodes(noteMapCards(inputs));
}

QVariantMap NoteMapScreenState::panel() const
{
    NoteMapPanelInputs inputs;
    inputs.model = &m_model;
    inputs.selected = m_selected;
    inputs.hasAudio = hasAudio();
    // Before there are links, null reads the same as to-dos that have not loaded.
    inputs.promotions = m_links ? m_links->promotions() : nullptr;
    return noteMapPanel(inputs);
}

void NoteMapScreenState::revealFirstHitLater()
{
    // After the frame, when the boxes of the new layout exist.
    QTimer::singleShot(0, this, [this] {
        // Quick typing can queue several of these calls. The first one to run sets the index, and
        // the rest stop here, as they do if the user has stepped to a hit meanwhile.
        if (m_hitIndex != -1 || m_hits.isEmpty())
            return;
        m_hitIndex = 0;
        m_viewport.reveal(m_hits.first());
        emit findChanged();
        emit viewChanged();
    });
}

void NoteMapScreenState::reportSize(const QString &id, double width, double height)
{
    m_sizes.report(id, QSizeF(width, height));
}

void NoteMapScreenState::tapHub(const QString &id)
{
    for (const MapBranch &branch : std::as_const(m_shown.branches)) {
        // A hub without shown leaves has nothing to fold, so a tap on it leaves the layout alone.
        if (branch.id != id || branch.leaves.isEmpty())
            continue;
        // remove() reports whether the id was there, so this one test unfolds a folded hub and
        // folds an open one.
        if (!m_folded.remove(id))
            m_folded.insert(id);
        relayout();
        return;
    }
}

void NoteMapScreenState::tapLeaf(const QString &id)
{
    // A second tap on the selected leaf keeps it selected; clearing goes through deselect().
    if (m_selected == id)
        return;
    m_selected = id;
    // The selection opens the panel, so the viewport is told about the chrome before the view
    // reads again.
    m_viewport.setChrome(true, m_switches.overviewShown());
    refreshNodes();
    emit panelChanged();
    emit layoutChanged();
}

void NoteMapScreenState::deselect()
{
    if (m_selected.isEmpty())
        return;
    m_selected.clear();
    m_viewport.setChrome(false, m_switches.overviewShown());
    refreshNodes();
    emit panelChanged();
    emit layoutChanged();
    emit viewChanged();
}

void NoteMapScreenState::toggleKind(const QString &kindName)
{
    const std::optional<MapLeafKind> kind = mapLeafKindNamed(kindName);
    // A name that matches no kind changes nothing.
    if (!kind)
        return;
    // Same toggle as for folds. The selection is left alone, so the panel of an item just hidden
    // stays open.
    if (!m_hidden.remove(*kind))
        m_hidden.insert(*kind);
    emit legendChanged();
    relayout();
}

void NoteMapScreenState::toggleAll()
{
    // The shown branches are passed, not the whole model, so the choice between folding and
    // unfolding follows what is on screen.
    m_folded = toggledFolds(m_shown, m_folded);
    relayout();
}

void NoteMapScreenState::toggleOverview()
{
    m_switches.toggleOverview();
    m_viewport.setChrome(!m_selected.isEmpty(), m_switches.overviewShown());
    emit chromeChanged();
    emit viewChanged();
}

bool NoteMapScreenState::key(int key, const QString &text, int modifiers)
{
    const auto held = Qt::KeyboardModifiers(modifiers);
    // Space is offered to the switches first, along with whether the find field has focus. If they
    // take it, the key does not reach the general key table.
    if (m_switches.pressSpace(key, m_findFocused)) {
        emit chromeChanged();
        return true;
    }
    // Control and Meta count as one modifier, so a shortcut works with either key.
    const NoteMapKeyAction action = noteMapKeyAction({key, text, bool(held & (Qt::ControlModifier | Qt::MetaModifier)),
        bool(held & Qt::ShiftModifier), m_findFocused, m_switches.controlsOpen(), !m_selected.isEmpty()});
    performMapKeyAction(*this, action);
    // False lets the caller pass the key on to other handlers.
    return action.handled;
}

bool NoteMapScreenState::keyUp(int key, bool autoRepeat)
{
    // Auto-repeat is passed along because a held key can send releases while it is still down.
    if (!m_switches.releaseSpace(key, autoRepeat))
        return false;
    emit chromeChanged();
    return true;
}

void NoteMapScreenState::pointerUp(QPointF point)
{
    // The tap tracker gets place and time and answers true when this release completes a double
    // tap.
    if (!m_taps.released(point, m_clock()))
        return;
    m_viewport.doubleTapAt(point);
    emit viewChanged();
}

void NoteMapScreenState::pinchBy(QPointF focal, QPointF movement, double ratio)
{
    // Sent before the view moves, so that listeners can stop a movement of their own first.
    emit viewMovedByUser();
    m_viewport.pan(movement);
    // Panning comes first, so the zoom is centred on the focal point after the fingers have moved.
    // A ratio of 1 is a plain drag and needs no zoom.
    if (ratio != 1)
        m_viewport.zoomAt(focal, ratio);
    emit viewChanged();
}

void NoteMapScreenState::stepHit(int step)
{
    if (m_hits.isEmpty())
        return;
    // A step is computed from the current index and the number of hits, so the empty list has to
    // be turned away above.
    m_hitIndex = steppedHit(m_hitIndex, step, int(m_hits.size()));
    m_viewport.reveal(m_hits.at(m_hitIndex));
    emit findChanged();
    emit viewChanged();
}

void NoteMapScreenState::stepBack()
{
    std::optional<std::chrono::milliseconds> sinceArmed;
    // Armed at 1000 and pressed again at 1400 gives 400 ms; with nothing armed the value stays
    // empty. escapeStep needs that difference to choose between arming and closing.
    if (m_armedAt)
        sinceArmed = std::chrono::milliseconds(m_clock() - *m_armedAt);
    switch (escapeStep(m_switches.controlsOpen(), !m_findText.isEmpty() || m_findFocused, !m_selected.isEmpty(), sinceArmed)) {
    case EscapeStep::closeHelp: closeControls(); break;
    case EscapeStep::clearSearch:
        // Text and focus both count as an open search, so both are cleared; otherwise the next
        // Escape would land here again.
        setFindText(QString());
        setFindFocused(false);
        emit focusMapRequested();
        break;
    case EscapeStep::deselect: deselect(); break;
    case EscapeStep::arm: arm(); break;
    case EscapeStep::close: close(); break;
    }
}

void NoteMapScreenState::arm()
{
    // The stored time answers the next press, and the timer clears it if none comes. Starting the
    // timer again restarts its window.
    m_armedAt = m_clock();
    m_escTimer.start();
    emit chromeChanged();
}

void NoteMapScreenState::dismissHint()
{
    m_switches.dismissHint();
    emit chromeChanged();
}

bool NoteMapScreenState::hasAudio() const
{
    // A recording on this device is enough, and so is one the note can fetch from storage, for
    // which playFrom announces a download.
    return (m_links && m_links->hasLocalAudio()) || (m_note && m_note->audioStoragePath().has_value());
}

void NoteMapScreenState::playSelected()
{
    const std::optional<MapLeafAt> at = findMapLeaf(m_model, m_selected);
    if (!at || !hasAudio())
        return;
    // Items carry no time here, so playing starts where the item's hub starts. A hub without a
    // time plays nothing.
    const std::optional<qint64> start = m_model.branches.at(at->branch).startMs;
    if (start && m_links)
        m_links->playFrom(*start, m_view);
}

void NoteMapScreenState::addTodo()
{
    const std::optional<MapLeafAt> at = findMapLeaf(m_model, m_selected);
    // The item is looked up in the unfiltered model, as for the panel, so a hidden but selected
    // item can still be added.
    if (at && m_links && m_note)
        m_links->promote(*m_note, m_model.branches.at(at->branch).leaves.at(at->leaf), m_view);
}

void NoteMapScreenState::ask()
{
    const std::optional<MapLeafAt> at = findMapLeaf(m_model, m_selected);
    if (!at)
        return;
    // The text is kept as well as handed over, so that the destructor finishes the session with
    // the same question.
    m_askText = m_model.branches.at(at->branch).leaves.at(at->leaf).text;
    if (m_session)
        m_session->finish(m_askText);
    close();
}

void NoteMapScreenState::close()
{
    // Announced before the page is popped, while the screen is still in place.
    emit closing();
    if (m_links)
        m_links->pop();
}

void NoteMapScreenState::openAllNotes()
{
    if (m_scope)
        m_scope->read(noteConstellationProvider).show();
}

void NoteMapScreenState::toggleFullScreen()
{
    if (!m_links || !m_links->commands())
        return;
    // The result is not used; passing this object ties the callback to its lifetime.
    QCoro::connect(m_links->commands()->toggleFullScreen(), this, [] {});
}

void NoteMapScreenState::onCommand(const QString &command)
{
    // A map covered by another page leaves the command to whatever is on top; unknown commands do nothing.
    if (m_links && m_links->mapOnTop())
        performMapKeyAction(*this, noteMapCommandAction(command));
}

} // namespace corvella
