/*
 * Shows the bar's QML view in a floating panel hung from one anchor point, which show reads from
 * the preferences and keep writes back. When the view's implicit size changes, the panel is
 * resized, and its Resize event queues recenter, which works out the origin again from the anchor.
 * Drags arrive as signals of the model: either the window system moves the panel and its Move
 * events are kept, or the bar follows the pointer and endDrag keeps the last place.
 */
#include "host/shell/recording_pill.h"

#include "host/platform/floating_panel.h"
#include "host/shell/recording_pill_model.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <QEvent>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <QtMath>

#include <mutex>

namespace corvella {

namespace {

const QString pillTag = QStringLiteral("RecordingBar");
const QUrl pillViewUrl(QStringLiteral("qrc:/qt/qml/Corvella/Host/RecordingPillView.qml"));

void logCompositorPlacesPill()
{
    // The flag is shared by all bars, and keep can come here at each Move event, so the line is
    // logged once per process.
    static std::once_flag said;
    std::call_once(said, [] {
        logLine(pillTag, QStringLiteral("the compositor places the recording bar: its place is neither set nor kept"));
    });
}

} // namespace

RecordingPill::RecordingPill(QQmlEngine &engine, RecordingPillModel &model, Preferences &preferences,
                             PillDesktopSource desktop, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_desktop(std::move(desktop))
    , m_panel(std::make_unique<FloatingPanel>(engine, kInitialSize))
{
    m_panel->setTitle(QStringLiteral("Corvella recording bar"));
    m_panel->setInitialProperties({{QStringLiteral("pill"), QVariant::fromValue<QObject *>(&model)}});
    m_panel->setSource(pillViewUrl);
    if (QQuickItem *root = m_panel->rootObject()) {
        // The content decides the size; the resize that follows recentres the bar under its anchor.
        const auto fit = [this] { m_panel->resize(contentSize()); };
        connect(root, &QQuickItem::implicitWidthChanged, this, fit);
        connect(root, &QQuickItem::implicitHeightChanged, this, fit);
    } else {
        logLine(pillTag, QStringLiteral("the bar's view did not load"));
    }
    m_panel->installEventFilter(this);
    connect(&model, &RecordingPillModel::dragBegun, this, &RecordingPill::beginDrag);
    connect(&model, &RecordingPillModel::dragMoved, this, &RecordingPill::dragTo);
    connect(&model, &RecordingPillModel::dragEnded, this, &RecordingPill::endDrag);
}

RecordingPill::~RecordingPill()
{
    // The panel is destroyed only after this body, so the filter goes first: hiding must not send
    // events into a bar that is ending.
    m_panel->removeEventFilter(this);
    m_panel->hide();
}

void RecordingPill::show(bool always)
{
    m_always = always;
    if (!FloatingPanel::placesWindows())
        logCompositorPlacesPill();
    m_anchor = pill_placement::showAnchor(m_desktop(), m_preferences.getString(anchorKey));
    place();
    if (always || QGuiApplication::applicationState() != Qt::ApplicationActive)
        m_panel->present();
    // Each call connects again, so show is meant to be called once per bar.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &RecordingPill::applicationStateChanged);
}

void RecordingPill::place()
{
    m_placing = true;
    const QSize size = contentSize();
    m_panel->resize(size);
    m_panel->moveTo(pill_placement::origin(m_desktop(), m_anchor, size));
    m_placing = false;
}

void RecordingPill::recenter()
{
    // Not under the user's pointer.
    if (m_manualDrag)
        return;
    const QPoint origin = pill_placement::origin(m_desktop(), m_anchor, m_panel->size());
    if (origin != m_panel->position())
        moveOwn(origin);
}

void RecordingPill::moveOwn(const QPoint &origin)
{
    m_placing = true;
    m_panel->moveTo(origin);
    m_placing = false;
}

QSize RecordingPill::contentSize() const
{
    const QQuickItem *root = m_panel->rootObject();
    // Without a loaded and measured view the present size stays. Fractions round up so that no
    // content is cut: 419.2 by 43.5 gives 420 by 44.
    if (!root || root->implicitWidth() <= 0 || root->implicitHeight() <= 0)
        return m_panel->size();
    return QSize(qCeil(root->implicitWidth()), qCeil(root->implicitHeight()));
}

void RecordingPill::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        if (!m_always)
            m_panel->hide();
    } else {
        m_panel->present();
    }
}

bool RecordingPill::eventFilter(QObject *watched, QEvent *event)
{
    // A Move is kept only once a system move has begun and outside the bar's own moves. Recentring
    // waits for the event loop, so it runs after this resize is handled, and not at all if the bar
    // is gone by then.
    if (watched == m_panel.get()) {
        if (event->type() == QEvent::Move && !m_placing && m_movedBySystem)
            keep(m_panel->geometry());
        else if (event->type() == QEvent::Resize)
            QTimer::singleShot(0, this, &RecordingPill::recenter);
    }
    return QObject::eventFilter(watched, event);
}

// Only the user's drags are kept: the bar's own moves are not.
void RecordingPill::keep(const QRect &frame)
{
    if (!FloatingPanel::placesWindows()) {
        logCompositorPlacesPill();
        return;
    }
    // The member changes along with the preference, or the next recenter would pull this bar back
    // to its old place.
    m_anchor = pill_placement::anchorOf(frame);
    m_preferences.setString(anchorKey, pill_placement::anchorText(m_anchor));
}

void RecordingPill::beginDrag(QPointF global)
{
    // On success m_manualDrag stays empty, so dragTo and endDrag do nothing and eventFilter keeps
    // the moves.
    if (m_panel->startSystemMove()) {
        m_movedBySystem = true;
        return;
    }
    m_manualDrag = ManualDrag{global, m_panel->position(), m_panel->position()};
}

void RecordingPill::dragTo(QPointF global)
{
    if (!m_manualDrag)
        return;
    // Measured from the press each time, so rounding does not add up: origin (100, 20), pressed at
    // (300, 30), pointer at (312.6, 30.4) gives (113, 20).
    m_manualDrag->origin = m_manualDrag->startOrigin + (global - m_manualDrag->pressedAt).toPoint();
    m_panel->moveTo(m_manualDrag->origin);
}

void RecordingPill::endDrag()
{
    if (!m_manualDrag)
        return;
    const ManualDrag drag = *m_manualDrag;
    // Cleared so that recenter works again; a drag let go where it began keeps nothing.
    m_manualDrag.reset();
    if (drag.origin != drag.startOrigin)
        keep(QRect(drag.origin, m_panel->size()));
}

} // namespace corvella
