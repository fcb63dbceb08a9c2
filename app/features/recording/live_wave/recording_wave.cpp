#include "recording_wave.h"

#include "core/motion/motion_preference.h"
#include "providers/provider_scope.h"

#include <QPainter>

namespace corvella {

RecordingWave::RecordingWave(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_glide.setStartValue(0.0);
    m_glide.setEndValue(1.0);
    m_glide.setDuration(kGlideMs);
    connect(&m_glide, &QVariantAnimation::valueChanged, this, [this] { update(); });
    listenTo(&buffer());
}

WaveformBufferController &RecordingWave::buffer() const
{
    if (m_controller)
        return *m_controller;
    if (!m_own) {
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
    if (ProviderScope *scope = ProviderScope::of(this)) {
        m_motion = &scope->read(motionPreferenceProvider);
        connect(m_motion, &MotionPreference::reducedChanged, this, &RecordingWave::reducedMotionChanged);
        emit reducedMotionChanged();
    }
}

bool RecordingWave::reducedMotion() const
{
    return m_motion && m_motion->reduced();
}

void RecordingWave::listenTo(WaveformBufferController *controller)
{
    disconnect(m_listener);
    controller->setPixelsPerSample(kPixelsPerSample);
    controller->resizeForPixelWidth(width());
    m_listener = connect(controller, &WaveformBufferController::changed, this, &RecordingWave::onSample);
}

void RecordingWave::setController(WaveformBufferController *controller)
{
    if (controller == m_controller)
        return;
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
    m_glide.stop();
    if (reducedMotion())
        m_glide.setCurrentTime(kGlideMs);
    else
        m_glide.start();
    update();
    emit painted();
}

void RecordingWave::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    buffer().resizeForPixelWidth(newGeometry.width());
    update();
}

RecordingWaveLayout RecordingWave::layout() const
{
    RecordingWaveInput input = m_input;
    input.pushCount = buffer().pushCount();
    input.glide = m_glide.state() == QAbstractAnimation::Running ? m_glide.currentValue().toReal() : 1.0;
    input.paused = m_paused;
    input.colors = RecordingWaveColors::forTheme(m_dark);
    return layoutRecordingWave(buffer().samples(), size(), input);
}

int RecordingWave::barCount() const
{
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
