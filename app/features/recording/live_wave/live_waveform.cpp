/*
 * Turns level updates into a scrolling strip of bars. A changed level or quiet flag goes through
 * appendIfRunning into the buffer in use; the history change then restarts the fade, whose ticks
 * schedule repaints. Painting keeps no bars of its own: layout() computes them from the samples,
 * flags and fade each time, and barRects() uses that same path.
 */
#include "live_waveform.h"

#include <QPainter>

namespace corvella {

LiveWaveform::LiveWaveform(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_own(new WaveformBufferController(this))
    , m_fade(kFadeMs)
{
    setAntialiasing(true);
    connect(&m_fade, &ArrivalAnimation::ticked, this, [this] { update(); });
}

WaveformBufferController &LiveWaveform::buffer() const
{
    // The controller is a QPointer, so if it is destroyed the strip falls back to its own buffer.
    return m_controller ? *m_controller : *m_own;
}

void LiveWaveform::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    m_fade.followMotionOf(this);
}

void LiveWaveform::setLevel(double level)
{
    // An unchanged level returns here and adds no bar.
    if (level == m_level)
        return;
    m_level = level;
    emit levelChanged();
    appendIfRunning();
}

void LiveWaveform::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    update();
}

void LiveWaveform::setDimmed(bool dimmed)
{
    if (dimmed == m_dimmed)
        return;
    m_dimmed = dimmed;
    emit dimmedChanged();
    update();
}

void LiveWaveform::setQuiet(bool quiet)
{
    if (quiet == m_quiet)
        return;
    m_quiet = quiet;
    // The append below runs when the warning ends as well as when it begins.
    emit quietChanged();
    // The warning colour shows at once, with the current level as its first bar.
    appendIfRunning();
    update();
}

void LiveWaveform::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit darkChanged();
    update();
}

void LiveWaveform::setController(WaveformBufferController *controller)
{
    if (controller == m_controller)
        return;
    // Without this the previous controller would go on repainting the strip. On the first call the
    // connection is empty and disconnecting does nothing.
    disconnect(m_controllerListener);
    m_controller = controller;
    // A push or a clear made by anyone else repaints the strip as well.
    if (controller) {
        m_controllerListener = connect(controller, &WaveformBufferController::changed, this, &LiveWaveform::onHistoryChanged);
        // A new controller is fitted to the current width at once, as no geometry change may
        // follow.
        controller->resizeForPixelWidth(width());
    }
    emit controllerChanged();
    update();
}

void LiveWaveform::appendIfRunning()
{
    // Levels given before the view is complete, while idle or while paused add no bar.
    if (!isComponentComplete() || !m_active || m_dimmed)
        return;
    // A buffer without capacity can't hold a bar, so the fade isn't restarted either.
    if (buffer().capacity() == 0)
        return;
    buffer().push(m_level);
    // A given controller reports the push through its changed signal; the own buffer isn't
    // connected, so it is handled directly. Calling this in both cases would restart the fade
    // twice.
    if (!m_controller)
        onHistoryChanged();
}

void LiveWaveform::onHistoryChanged()
{
    m_fade.restart();
    // Notifies sampleCount's bindings; it marks a change in the history, not the end of paint().
    emit painted();
}

void LiveWaveform::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The own buffer is kept at the right size even while a controller is set, ready for when the
    // controller goes away.
    m_own->resizeForPixelWidth(newGeometry.width());
    if (m_controller)
        m_controller->resizeForPixelWidth(newGeometry.width());
    update();
}

LiveWaveformLayout LiveWaveform::layout() const
{
    LiveWaveformInput input;
    input.active = m_active;
    input.dimmed = m_dimmed;
    input.quiet = m_quiet;
    input.fade = m_fade.value();
    input.colors = LiveWaveformColors::forTheme(m_dark);
    return layoutLiveWaveform(buffer().samples(), size(), input);
}

QVariantList LiveWaveform::barRects() const
{
    QVariantList rects;
    for (const LevelBar &bar : layout().bars)
        rects << bar.rect;
    return rects;
}

void LiveWaveform::paint(QPainter *painter)
{
    const LiveWaveformLayout laid = layout();
    if (laid.restingLine) {
        QPen pen(LiveWaveformColors::forTheme(m_dark).track, 2, Qt::SolidLine, Qt::RoundCap);
        painter->setPen(pen);
        painter->drawLine(*laid.restingLine);
    }
    // Drawn after the line because it switches the pen off.
    paintLevelBars(*painter, laid.bars);
}

} // namespace corvella
