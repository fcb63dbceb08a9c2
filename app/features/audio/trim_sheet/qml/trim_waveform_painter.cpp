/*
 * Paints the trim waveform from a layout that is computed afresh for each paint, so no derived
 * geometry is kept between frames. The setters go through one template that stores a changed
 * value, emits the shared change signal and schedules a repaint, and a resize signals and repaints
 * in the same way. The bar queries run the same layout function on the current inputs and size, so
 * they match what the next paint will draw.
 */
#include "features/audio/trim_sheet/qml/trim_waveform_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace corvella {

namespace {

constexpr double kFrameWidth = 2;
constexpr double kGripWidth = 6;
constexpr double kGripHeight = 36;
constexpr double kGripRadius = 3;
constexpr double kKnobRadius = 7;
constexpr double kKnobHaloRadius = 9;
constexpr double kKnobY = 10;

} // namespace

TrimWaveformPainter::TrimWaveformPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

// T is deduced from both arguments, so field and value must have exactly the same type. That is
// why the shimmer phase is first built as a full std::optional<double>.
template<class T>
void TrimWaveformPainter::set(T &field, const T &value)
{
    // A binding that evaluates again to the same value stops here, without waking other bindings
    // or causing a repaint.
    if (field == value)
        return;
    field = value;
    emit inputChanged();
    update();
}

void TrimWaveformPainter::setPeaks(const QList<double> &peaks) { set(m_input.peaks, peaks); }
void TrimWaveformPainter::setLoading(bool loading) { set(m_input.loading, loading); }
void TrimWaveformPainter::setBarColor(const QColor &color) { set(m_input.barColor, color); }
void TrimWaveformPainter::setCutColor(const QColor &color) { set(m_input.cutColor, color); }
void TrimWaveformPainter::setPlayheadColor(const QColor &color) { set(m_playheadColor, color); }
void TrimWaveformPainter::setTotalMs(qint64 value) { set(m_input.totalMs, value); }
void TrimWaveformPainter::setStartMs(qint64 value) { set(m_input.startMs, value); }
void TrimWaveformPainter::setEndMs(qint64 value) { set(m_input.endMs, value); }
void TrimWaveformPainter::setPlayheadMs(qint64 value) { set(m_input.playheadMs, value); }

QVariant TrimWaveformPainter::shimmerPhase() const
{
    return m_input.shimmerPhase ? QVariant(*m_input.shimmerPhase) : QVariant();
}

void TrimWaveformPainter::setShimmerPhase(const QVariant &phase)
{
    // An invalid or null variant, or one that does not convert to a number, clears the phase. A
    // phase of 0 is kept as a real value, distinct from none.
    bool ok = false;
    const double value = phase.toDouble(&ok);
    set(m_input.shimmerPhase, phase.isValid() && !phase.isNull() && ok ? std::optional<double>(value) : std::nullopt);
}

int TrimWaveformPainter::barCount() const
{
    return int(layoutTrimWaveform(m_input, size()).bars.size());
}

QColor TrimWaveformPainter::barColorAt(int index) const
{
    const TrimWaveformLayout layout = layoutTrimWaveform(m_input, size());
    return index >= 0 && index < layout.bars.size() ? layout.bars.at(index).color : QColor();
}

void TrimWaveformPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The layout depends on the size alone, so moving the item needs no repaint. A resize can
    // change the bar count, hence the signal as well.
    if (newGeometry.size() != oldGeometry.size()) {
        emit inputChanged();
        update();
    }
}

void TrimWaveformPainter::paint(QPainter *painter)
{
    const double w = width();
    const double h = height();
    const TrimWaveformLayout layout = layoutTrimWaveform(m_input, size());
    // The layout of an empty area has all positions at 0; without this return the frame and knob
    // would still be drawn from them.
    if (w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const TrimWaveformBar &bar : layout.bars) {
        painter->setBrush(bar.color);
        const double radius = bar.rect.width() / 2;
        painter->drawRoundedRect(bar.rect, radius, radius);
    }

    // Strokes are centred on their coordinates: the 2 px top edge covers y 5 to 7. The sides run
    // from 4 to h − 4 and so fill the corners that the flat caps of the horizontal lines leave
    // open.
    QPen frame(kTrimKeptColor, kFrameWidth);
    frame.setCapStyle(Qt::FlatCap);
    painter->setPen(frame);
    painter->drawLine(QPointF(layout.startX, 6), QPointF(layout.endX, 6));
    painter->drawLine(QPointF(layout.startX, h - 6), QPointF(layout.endX, h - 6));
    painter->drawLine(QPointF(layout.startX, 4), QPointF(layout.startX, h - 4));
    painter->drawLine(QPointF(layout.endX, 4), QPointF(layout.endX, h - 4));
    painter->setPen(Qt::NoPen);
    painter->setBrush(kTrimKeptColor);
    for (const double x : {layout.startX, layout.endX}) {
        const QRectF grip(x - kGripWidth / 2, h / 2 - kGripHeight / 2, kGripWidth, kGripHeight);
        painter->drawRoundedRect(grip, kGripRadius, kGripRadius);
    }

    // The line stands at the true playhead position while the knob uses its own x. At playhead 0
    // the line is at 0 and the knob is centred at 7.
    QPen line(m_playheadColor, 2);
    line.setCapStyle(Qt::FlatCap);
    painter->setPen(line);
    painter->drawLine(QPointF(layout.playheadX, 14), QPointF(layout.playheadX, h - 10));
    painter->setPen(Qt::NoPen);
    QColor halo = m_playheadColor;
    // The halo scales the colour's own alpha, so a half transparent playhead gets 0.5 × 0.18 =
    // 0.09. It is drawn before the knob, which leaves a 2 px ring showing.
    halo.setAlphaF(float(m_playheadColor.alphaF() * 0.18));
    painter->setBrush(halo);
    painter->drawEllipse(QPointF(layout.knobX, kKnobY), kKnobHaloRadius, kKnobHaloRadius);
    painter->setBrush(m_playheadColor);
    painter->drawEllipse(QPointF(layout.knobX, kKnobY), kKnobRadius, kKnobRadius);
}

} // namespace corvella
