#include "features/notes/map/qml/map_view_parts.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

// Parts overlap by this many of their pixels, so that no seam of the background shows between them.
constexpr double kOverlapPixels = 2;
// No part's picture is larger than this on a side.
constexpr double kLargestSide = 4096;

} // namespace

MapViewParts::MapViewParts(QQuickItem *parent)
    : QQuickItem(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &MapViewParts::settle);
    m_idle.setSingleShot(true);
    m_idle.setInterval(kIdleMs);
    connect(&m_idle, &QTimer::timeout, this, &MapViewParts::plan);
}

void MapViewParts::setView(double scale, QPointF offset)
{
    if (scale == m_scale && offset == m_offset)
        return;
    m_scale = scale;
    m_offset = offset;
    viewMoved();
}

void MapViewParts::setScreenSize(QSizeF size)
{
    if (size == m_screen)
        return;
    m_screen = size;
    m_stale = true;
    viewMoved();
}

void MapViewParts::setWorldBounds(const QRectF &bounds)
{
    if (bounds == m_bounds)
        return;
    m_bounds = bounds;
    m_stale = true;
    emit viewChanged();
    if (!m_moving)
        m_idle.start();
    updateShown();
}

void MapViewParts::markChanged()
{
    m_stale = true;
    if (!m_moving) {
        m_usable = false;
        setNext(-1);
        m_idle.start();
    }
    updateShown();
}

void MapViewParts::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    m_stale = true;
    m_usable = false;
    emit activeChanged();
    if (active && !m_moving)
        m_idle.start();
    if (!active)
        setNext(-1);
    updateShown();
}

void MapViewParts::setCovered(bool covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    updateShown();
}

void MapViewParts::viewMoved()
{
    emit viewChanged();
    if (m_moving) {
        m_settle.start();
    } else {
        // A jump of the view: the parts are made again about where it lands.
        setNext(-1);
        if (m_active)
            m_idle.start();
    }
    updateShown();
}

void MapViewParts::userMoves()
{
    m_idle.stop();
    setNext(-1);
    if (!m_active)
        return;
    if (!m_moving) {
        m_moving = true;
        // Parts made before a change of the world show what it no longer is.
        m_usable = !m_stale;
        emit movingChanged();
    }
    m_settle.start();
    updateShown();
}

void MapViewParts::settle()
{
    m_settle.stop();
    if (!m_moving)
        return;
    m_moving = false;
    emit movingChanged();
    updateShown();
    if (m_active)
        m_idle.start();
}

QRectF MapViewParts::inSight() const
{
    if (m_scale <= 0)
        return {};
    return QRectF(-m_offset.x() / m_scale, -m_offset.y() / m_scale, m_screen.width() / m_scale,
        m_screen.height() / m_scale);
}

void MapViewParts::plan()
{
    if (!m_active || m_moving || m_scale <= 0 || m_screen.isEmpty())
        return;
    const QRectF sight = inSight();
    const QRectF cover = sight.adjusted(-sight.width() / 2, -sight.height() / 2, sight.width() / 2, sight.height() / 2)
        & m_bounds;
    m_parts.clear();
    m_made.clear();
    m_partsScale = std::max(m_scale, kLeastScale);
    m_plannedScale = m_scale;
    m_plannedOffset = m_offset;
    const double overlap = kOverlapPixels / m_partsScale;
    if (!cover.isEmpty()) {
        const double width = cover.width() / kColumns;
        const double height = cover.height() / kColumns;
        for (int row = 0; row < kColumns; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const QRectF part(cover.x() + column * width, cover.y() + row * height, width, height);
                m_parts.append(part.adjusted(0, 0, column + 1 < kColumns ? overlap : 0, row + 1 < kColumns ? overlap : 0));
            }
        }
    }
    m_made = QList<bool>(m_parts.size(), false);
    m_stale = false;
    m_usable = false;
    emit partsChanged();
    updateShown();
    makeNext();
}

void MapViewParts::makeNext()
{
    if (m_moving || m_parts.isEmpty()) {
        setNext(-1);
        return;
    }
    // Those nearest the middle of the view first: a move that comes before all are made mostly needs them.
    const QPointF middle = inSight().center();
    int best = -1;
    double nearest = 0;
    for (int i = 0; i < m_parts.size(); ++i) {
        if (m_made.at(i))
            continue;
        const QPointF away = m_parts.at(i).center() - middle;
        const double distance = QPointF::dotProduct(away, away);
        if (best < 0 || distance < nearest) {
            best = i;
            nearest = distance;
        }
    }
    setNext(best);
}

void MapViewParts::setNext(int index)
{
    if (index == m_next)
        return;
    m_next = index;
    emit nextPartChanged();
}

void MapViewParts::partMade(int index)
{
    if (index < 0 || index >= m_made.size() || m_moving)
        return;
    m_made[index] = true;
    updateShown();
    // The next part goes on the next frame, not on this one.
    QTimer::singleShot(0, this, &MapViewParts::makeNext);
}

QRectF MapViewParts::partRect(int index) const
{
    return index >= 0 && index < m_parts.size() ? m_parts.at(index) : QRectF();
}

QSizeF MapViewParts::partPixels(int index) const
{
    const QRectF part = partRect(index);
    if (part.isEmpty())
        return QSizeF(1, 1);
    const double ratio = m_window ? m_window->effectiveDevicePixelRatio() : 1;
    const double scale = m_partsScale * ratio;
    return QSizeF(std::clamp(std::ceil(part.width() * scale), 1.0, kLargestSide),
        std::clamp(std::ceil(part.height() * scale), 1.0, kLargestSide));
}

bool MapViewParts::partMadeAlready(int index) const
{
    return index >= 0 && index < m_made.size() && m_made.at(index);
}

bool MapViewParts::coversSight() const
{
    if (m_parts.isEmpty() || m_partsScale <= 0 || m_scale > m_partsScale * kMostEnlarged)
        return false;
    const QRectF needed = inSight() & m_bounds;
    if (needed.isEmpty())
        return true;
    // Every part in sight must be made; those out of sight may still be coming.
    QRectF cover;
    for (int i = 0; i < m_parts.size(); ++i) {
        if (m_parts.at(i).intersects(needed) && !m_made.at(i))
            return false;
        cover |= m_parts.at(i);
    }
    // A hair of slack for the rounding of the view's arithmetic.
    const double slack = 0.5 / m_scale;
    return cover.adjusted(-slack, -slack, slack, slack).contains(needed);
}

void MapViewParts::updateReady()
{
    const bool ready = !m_stale && !m_parts.isEmpty() && !m_made.contains(false) && m_scale == m_plannedScale
        && m_offset == m_plannedOffset;
    if (ready == m_ready)
        return;
    m_ready = ready;
    emit readyChanged();
}

void MapViewParts::updateShown()
{
    updateReady();
    const bool shown = m_active && m_moving && m_usable && !m_covered && coversSight();
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
}

void MapViewParts::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemSceneChange) {
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = data.window;
        if (m_window)
            m_window->installEventFilter(this);
    }
    QQuickItem::itemChange(change, data);
}

bool MapViewParts::eventFilter(QObject *watched, QEvent *event)
{
    // A press or a hover is about what is under the pointer, and a release ends a drag or a pinch: the world
    // takes its place again before the event reaches the cards, so that they answer where they are shown.
    if (m_moving) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            settle();
            break;
        case QEvent::MouseMove:
            if (static_cast<QMouseEvent *>(event)->buttons() == Qt::NoButton)
                settle();
            break;
        default:
            break;
        }
    }
    return QQuickItem::eventFilter(watched, event);
}

} // namespace corvella
