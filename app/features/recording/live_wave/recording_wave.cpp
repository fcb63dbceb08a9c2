/*
 * Feeds incoming levels into a sample buffer and paints that buffer as a wave. A level goes to the
 * current buffer, whose changed signal restarts the glide; each tick of the glide then requests a
 * repaint. Painting works the layout out afresh from the buffer, the glide and the theme, so a
 * setter for a drawing input only stores its value, notifies and calls update().
 */
#include "recording_wave.h"

#include <QPainter>

namespace corvella {

RecordingWave::RecordingWave(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_glide(kGlideMs)
{
    setAntialiasing(true);
    connect(&m_glide, &ArrivalAnimation::ticked, this, [this] { update(); });
    connect(&m_glide, &ArrivalAnimation::reducedMotionChanged, this, &RecordingWave::reducedMotionChanged);
    listenTo(&buffer());
}

WaveformBufferController &RecordingWave::buffer() const
{
    // The QPointer reads as null once the given controller is destroyed, so this branch returns no
    // dangling reference.
    if (m_controller)
        return *m_controller;
    if (!m_own) {
        // A const getter creates the buffer on first use, hence the cast; as a child of the wave
        // it is deleted with it.
        auto *self = const_cast<RecordingWave *>(this);
        self->m_own = new WaveformBufferController(self);
        self->m_own->setPixelsPerSample(kPixelsPerSample);
    }
    return *m_own;
}

WaveformBufferController *RecordingWave::controller() const
{
    return &buffer();
}

void RecordingWave::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    m_glide.followMotionOf(this);
}

bool RecordingWave::reducedMotion() const
{
    return m_glide.reducedMotion();
}

void RecordingWave::listenTo(WaveformBufferController *controller)
{
    // Without this the previous controller would go on restarting the glide.
    disconnect(m_listener);
    // Must precede the resize, which divides by it: 350 pixels hold 100 samples at 3.5, but only
    // 70 at the controller's default of 5.
    controller->setPixelsPerSample(kPixelsPerSample);
    controller->resizeForPixelWidth(width());
    m_listener = connect(controller, &WaveformBufferController::changed, this, &RecordingWave::onSample);
}

void RecordingWave::setController(WaveformBufferController *controller)
{
    if (controller == m_controller)
        return;
    // Stored first because buffer() chooses by it; null selects the wave's own buffer.
    m_controller = controller;
    listenTo(&buffer());
    emit controllerChanged();
    update();
}

void RecordingWave::setLevel(double level)
{
    if (level == m_level)
        return;
    m_level = level;
    emit levelChanged();
    // Equal consecutive levels add no sample; a paused wave takes none.
    if (!m_paused && isComponentComplete())
        buffer().push(level);
}

void RecordingWave::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    emit pausedChanged();
    update();
}

void RecordingWave::setQuietBelow(double value)
{
    m_input.quietBelow = value;
    emit inputsChanged();
    update();
}

void RecordingWave::setClipAt(double value)
{
    m_input.clipAt = value;
    emit inputsChanged();
    update();
}

void RecordingWave::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit inputsChanged();
    update();
}

void RecordingWave::onSample()
{
    m_glide.restart();
    emit painted();
}

void RecordingWave::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The resize does not notify, so the repaint is requested here.
    buffer().resizeForPixelWidth(newGeometry.width());
    update();
}

RecordingWaveLayout RecordingWave::layout() const
{
    // The copy brings only the two thresholds; the other fields are filled in for each call.
    RecordingWaveInput input = m_input;
    input.pushCount = buffer().pushCount();
    input.glide = m_glide.value();
    input.paused = m_paused;
    input.colors = RecordingWaveColors::forTheme(m_dark);
    return layoutRecordingWave(buffer().samples(), size(), input);
}

int RecordingWave::barCount() const
{
    // Each read lays out the whole wave.
    return int(layout().bars.size());
}

void RecordingWave::paint(QPainter *painter)
{
    const RecordingWaveLayout laid = layout();
    if (laid.empty)
        return;
    painter->setPen(Qt::NoPen);
    painter->setBrush(laid.trackColor);
    for (const QPointF &dot : laid.dots)
        painter->drawEllipse(dot, kWaveDotRadius, kWaveDotRadius);
    // The newest bar starts partly beyond barArea while it slides in, so bars are clipped;
    // restoring lets the marker draw outside that area.
    painter->save();
    painter->setClipRect(laid.barArea);
    paintLevelBars(*painter, laid.bars);
    painter->restore();
    painter->setPen(QPen(laid.markerColor, kWaveMarkerWidth, Qt::SolidLine, Qt::RoundCap));
    painter->drawLine(laid.markerLine);
    painter->setPen(Qt::NoPen);
    painter->setBrush(laid.markerColor);
    painter->drawEllipse(laid.markerHead, kWaveMarkerHeadRadius, kWaveMarkerHeadRadius);
}

} // namespace corvella
