#include "features/notes/map/qml/note_constellation_screen_state.h"

#include "core/l10n/app_localizations.h"
#include "core/providers/platform_providers.h"
#include "core/router/app_router.h"
#include "features/notes/map/qml/constellation_rows.h"
#include "features/notes/map/qml/constellation_samples.h"
#include "domain/note_maps/map_input.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"
#include "router/router.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace corvella {

namespace {

const QString kLinksTag = QStringLiteral("NoteConstellation");
const QString kLinksHintKey = QStringLiteral("map.linksHintSeen");
constexpr double kConstellationPanStep = 80;
int g_constellationScreens = 0;

bool looksLikeNoteId(const QString &id)
{
    static const QRegularExpression uuid(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    return uuid.match(id).hasMatch();
}

ConstellationGaps gapsFor(bool narrow)
{
    return narrow ? ConstellationGaps{34, 12, 92} : ConstellationGaps{58, 18, 300};
}


} // namespace

NoteConstellationScreenState::NoteConstellationScreenState(QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    connect(&m_layoutWatcher, &QFutureWatcher<ConstellationLayout>::finished, this,
        &NoteConstellationScreenState::layoutDone);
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

void NoteConstellationScreenState::componentComplete()
{
    if (ProviderScope *scope = ProviderScope::of(this))
        attachTo(*scope);
}

void NoteConstellationScreenState::attachTo(ProviderScope &scope)
{
    m_scope = &scope;
    try {
        m_hintShown = scope.read(preferencesProvider).getBool(kLinksHintKey) != std::optional<bool>(true);
    } catch (...) {
        logLine(kLinksTag, QStringLiteral("preferences not read: ") + currentExceptionText());
    }
    emit chromeChanged();
    reload();
}

void NoteConstellationScreenState::setSample(const QString &kind)
{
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
    const int generation = ++m_loadGeneration;
    QCoro::Task<ConstellationData> loading = [](QPointer<ProviderScope> scope) -> QCoro::Task<ConstellationData> {
        co_return co_await scope->read(constellationDataProvider).load();
    }(m_scope);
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
    QList<ConstellationNoteInput> notes = data.notes;
    for (ConstellationNoteInput &note : notes) {
        if (note.title.trimmed().isEmpty())
            note.title = l10nText(QStringLiteral("Untitled Note"), QStringLiteral("ခေါင်းစဉ်မဲ့ မှတ်စု"), "note body");
    }
    m_model = buildConstellation(notes, data.payload);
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
    if (m_model.drawable())
        return QStringLiteral("map");
    if (m_loading && m_modelBuilds == 0)
        return QStringLiteral("loading");
    if (m_failed && m_modelBuilds == 0)
        return QStringLiteral("error");
    return m_modelBuilds == 0 ? QStringLiteral("loading") : QStringLiteral("tooFew");
}

QString NoteConstellationScreenState::accessibleName() const
{
    if (!m_model.drawable())
        return l10nText(QStringLiteral("How your notes connect"), QStringLiteral("မှတ်စုများ ဆက်စပ်ပုံ"));
    return l10nText(QStringLiteral("Map of %1 notes, %2 links, %3 groups"),
        QStringLiteral("မှတ်စု %1 ခု၊ ချိတ်ဆက်မှု %2 ခု၊ အုပ်စု %3 ခု ပါသော မြေပုံ"))
        .arg(m_model.nodes.size())
        .arg(m_model.edges.size())
        .arg(m_model.clusterCount);
}

void NoteConstellationScreenState::relayout()
{
    // The newest request wins: while one layout runs, the next starts from the inputs as they are when it ends.
    if (m_layoutWatcher.isRunning()) {
        m_layoutAgain = true;
        return;
    }
    m_layoutAgain = false;
    ++m_layoutRuns;
    const ConstellationModel model = m_model;
    const QHash<QString, QSizeF> sizes = m_measured;
    const ConstellationGaps gaps = gapsFor(narrow());
    m_layoutWatcher.setFuture(QtConcurrent::run([gaps, model, sizes] {
        return layoutConstellation(gaps, model, [&sizes](const QString &id) -> std::optional<QSizeF> {
            const auto found = sizes.constFind(id);
            return found == sizes.cend() ? std::nullopt : std::optional<QSizeF>(*found);
        });
    }));
}

void NoteConstellationScreenState::layoutDone()
{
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
    m_world = constellationWorldOf(m_model, m_layout, m_measured);
    refit();
    emit layoutChanged();
    emit focusChanged();
    emit panelChanged();
    refreshHits();
}

void NoteConstellationScreenState::refit()
{
    QList<QRectF> rects;
    for (const auto &entry : m_world.orderedBoxes)
        rects.append(entry.second);
    const std::optional<QRectF> all = boundsOf(rects);
    if (!all) {
        m_bounds = QRectF();
        emit viewChanged();
        return;
    }
    // The group names stand above the cards; their room depends on the zoom the fit lands on.
    MapView view = fitRect(*all, m_screen, insets(), 0.08, 1.0);
    for (int pass = 0; pass < 3; ++pass)
        view = fitRect(all->adjusted(0, -constellationNameRoom(view.scale()), 0, 0), m_screen, insets(), 0.08, 1.0);
    m_bounds = all->adjusted(0, -constellationNameRoom(view.scale()), 0, 0);
    if (narrow() && !m_world.groups.isEmpty()) {
        ConstellationGroup first = m_world.groups.first();
        for (const ConstellationGroup &group : m_world.groups) {
            if (group.cluster == 0) {
                first = group;
                break;
            }
        }
        view = fitRect(first.rect.adjusted(0, -constellationNameRoom(0.5), 0, 0), m_screen, insets(), 0.5, 1.0);
    }
    m_fitted = view;
    emit viewChanged();
}

MapInsets NoteConstellationScreenState::insets() const
{
    MapInsets room;
    if (!m_selected.isEmpty() && !narrow())
        room.right += 384;
    if (!narrow())
        room.bottom += 120;
    return room;
}

void NoteConstellationScreenState::setScreenSize(QSizeF size)
{
    if (size == m_screen || size.isEmpty())
        return;
    const bool wasNarrow = narrow();
    m_screen = size;
    if (wasNarrow != narrow())
        relayout();
    else
        refit();
}

QString NoteConstellationScreenState::zoomLabel() const
{
    return QStringLiteral("%1%").arg(std::lround(viewScale() * 100));
}

void NoteConstellationScreenState::setView(const MapView &view)
{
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
    if (rectVisible(found->adjusted(-40, -40, 40, 40), current(), m_screen, room))
        return;
    const double zoom = std::max(viewScale(), 0.8);
    const QPointF centre((m_screen.width() - 16 - room.right) / 2 + 16, (m_screen.height() - 76 - room.bottom) / 2 + 76);
    setView(MapView(zoom, centre - found->center() * zoom));
}

void NoteConstellationScreenState::doubleTapAt(QPointF point)
{
    const MapView view = current();
    const QPointF world = (point - view.offset()) / view.scale();
    for (const auto &entry : m_world.orderedBoxes) {
        if (entry.second.contains(world))
            return;
    }
    zoomAt(point, 1.8);
}




bool NoteConstellationScreenState::allMeasured() const
{
    for (const ConstellationNode &node : m_model.nodes) {
        if (!m_measured.contains(node.id))
            return false;
    }
    return true;
}

void NoteConstellationScreenState::reportSize(const QString &id, double width, double height)
{
    const QSizeF size(width, height);
    if (size.isEmpty() || m_measured.value(id) == size)
        return;
    m_pendingSizes.insert(id, size);
    if (m_sizesScheduled)
        return;
    // Sizes are taken after the frame, so a card reporting during a layout never starts another one.
    m_sizesScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_sizesScheduled = false;
        bool changed = false;
        for (auto it = m_pendingSizes.cbegin(); it != m_pendingSizes.cend(); ++it) {
            if (m_measured.value(it.key()) != it.value()) {
                m_measured.insert(it.key(), it.value());
                changed = true;
            }
        }
        m_pendingSizes.clear();
        if (changed)
            relayout();
    });
}

void NoteConstellationScreenState::setFindText(const QString &text)
{
    if (text == m_findText)
        return;
    m_findText = text;
    m_hitIndex = -1;
    refreshHits();
}

void NoteConstellationScreenState::refreshHits()
{
    m_hits = constellationHits(m_model, m_findText);
    emit findChanged();
    emit focusChanged();
    if (m_hits.isEmpty() || m_hitIndex != -1)
        return;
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
    return l10nText(QStringLiteral("%1 of %2"), QStringLiteral("%2 ခုမှာ %1")).arg(std::max(m_hitIndex, 0) + 1).arg(m_hits.size());
}

void NoteConstellationScreenState::stepHit(int step)
{
    if (m_hits.isEmpty())
        return;
    const int count = int(m_hits.size());
    // Shift+Enter with no current hit goes to the last one.
    const int from = m_hitIndex < 0 && step < 0 ? 0 : m_hitIndex;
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
        if (m_selected != id)
            return;
        QList<QRectF> rects;
        if (m_world.boxes.contains(id))
            rects.append(m_world.boxes.value(id));
        for (const ConstellationNeighbour &neighbour : m_world.neighbours.value(id)) {
            if (m_world.boxes.contains(neighbour.id))
                rects.append(m_world.boxes.value(neighbour.id));
        }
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
    if (!looksLikeNoteId(id)) {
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
    if (key == Qt::Key_Escape) {
        stepBack();
        return true;
    }
    if (findFocused) {
        if (key != Qt::Key_Return)
            return false;
        stepHit(modifiers & Qt::ShiftModifier ? -1 : 1);
        return true;
    }
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier)) {
        switch (key) {
        case Qt::Key_F: emit focusFindRequested(); return true;
        case Qt::Key_Equal:
        case Qt::Key_Plus: zoomCentre(1.25); return true;
        case Qt::Key_Minus: zoomCentre(0.8); return true;
        case Qt::Key_0: modifiers & Qt::ShiftModifier ? zoom100() : fit(); return true;
        default: return false;
        }
    }
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_selected.isEmpty())
            return false;
        openSelected();
        return true;
    case Qt::Key_Left: dragBy(QPointF(kConstellationPanStep, 0)); return true;
    case Qt::Key_Right: dragBy(QPointF(-kConstellationPanStep, 0)); return true;
    case Qt::Key_Up: dragBy(QPointF(0, kConstellationPanStep)); return true;
    case Qt::Key_Down: dragBy(QPointF(0, -kConstellationPanStep)); return true;
    default: break;
    }
    if (text == QLatin1String("+") || text == QLatin1String("=")) {
        zoomCentre(1.25);
        return true;
    }
    if (text == QLatin1String("-") || text == QLatin1String("_")) {
        zoomCentre(0.8);
        return true;
    }
    if (text == QLatin1String("0")) {
        fit();
        return true;
    }
    if (text == QLatin1String("/")) {
        emit focusFindRequested();
        return true;
    }
    return false;
}

void NoteConstellationScreenState::stepBack()
{
    std::optional<std::chrono::milliseconds> since;
    if (m_armedAt)
        since = std::chrono::milliseconds(m_clock() - *m_armedAt);
    switch (escapeStep(false, !m_findText.isEmpty(), !m_selected.isEmpty(), since)) {
    case EscapeStep::closeHelp: break;
    case EscapeStep::clearSearch: setFindText(QString()); break;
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
        if (m_armedAt == at) {
            m_armedAt.reset();
            emit chromeChanged();
        }
    });
}

void NoteConstellationScreenState::dismissHint()
{
    m_hintShown = false;
    emit chromeChanged();
    try {
        if (m_scope)
            m_scope->read(preferencesProvider).setBool(kLinksHintKey, true);
    } catch (...) {
        logLine(kLinksTag, QStringLiteral("hint not stored: ") + currentExceptionText());
    }
}

void NoteConstellationScreenState::close()
{
    m_armedAt.reset();
    emit chromeChanged();
    emit closing();
    if (!m_scope)
        return;
    try {
        Router &router = m_scope->read(appRouterProvider).router();
        if (router.canPop())
            router.pop();
    } catch (...) {
        logLine(kLinksTag, QStringLiteral("map not closed: ") + currentExceptionText());
    }
}

} // namespace corvella
