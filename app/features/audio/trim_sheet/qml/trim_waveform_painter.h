/*
 * Gathers the inputs of a waveform drawing in one struct and exposes them to QML as properties.
 * QML writes the inputs, the setters schedule a repaint, and the scene graph then calls the paint
 * method, which lays the struct out and draws it. The properties share one notify signal, so a
 * change to one input makes bindings on the others evaluate again too.
 */
#pragma once

#include "features/audio/trim_sheet/trim_waveform_geometry.h"

#include <QColor>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QVariant>

namespace corvella {

// The trim sheet's waveform: bars teal inside the kept range and in the cut colour outside, the teal frame
// with a grip on each handle, and the playhead with its knob. `shimmerPhase` takes undefined for none.
class TrimWaveformPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> peaks READ peaks WRITE setPeaks NOTIFY inputChanged)
    Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY inputChanged)
    Q_PROPERTY(QVariant shimmerPhase READ shimmerPhase WRITE setShimmerPhase NOTIFY inputChanged)
    Q_PROPERTY(QColor barColor READ barColor WRITE setBarColor NOTIFY inputChanged)
    Q_PROPERTY(QColor cutColor READ cutColor WRITE setCutColor NOTIFY inputChanged)
    Q_PROPERTY(QColor playheadColor READ playheadColor WRITE setPlayheadColor NOTIFY inputChanged)
    Q_PROPERTY(qint64 totalMs READ totalMs WRITE setTotalMs NOTIFY inputChanged)
    Q_PROPERTY(qint64 startMs READ startMs WRITE setStartMs NOTIFY inputChanged)
    Q_PROPERTY(qint64 endMs READ endMs WRITE setEndMs NOTIFY inputChanged)
    Q_PROPERTY(qint64 playheadMs READ playheadMs WRITE setPlayheadMs NOTIFY inputChanged)
    Q_PROPERTY(int barCount READ barCount NOTIFY inputChanged)

public:
    explicit TrimWaveformPainter(QQuickItem *parent = nullptr);

    QList<double> peaks() const { return m_input.peaks; }
    void setPeaks(const QList<double> &peaks);
    bool loading() const { return m_input.loading; }
    void setLoading(bool loading);
    QVariant shimmerPhase() const;
    void setShimmerPhase(const QVariant &phase);
    QColor barColor() const { return m_input.barColor; }
    void setBarColor(const QColor &color);
    QColor cutColor() const { return m_input.cutColor; }
    void setCutColor(const QColor &color);
    QColor playheadColor() const { return m_playheadColor; }
    void setPlayheadColor(const QColor &color);
    qint64 totalMs() const { return m_input.totalMs; }
    void setTotalMs(qint64 value);
    qint64 startMs() const { return m_input.startMs; }
    void setStartMs(qint64 value);
    qint64 endMs() const { return m_input.endMs; }
    void setEndMs(qint64 value);
    qint64 playheadMs() const { return m_input.playheadMs; }
    void setPlayheadMs(qint64 value);
    // Runs the whole layout on each read and keeps no cached count; 0 while the item has no area.
    int barCount() const;

    // The colour of a bar as last laid out, for tests.
    Q_INVOKABLE QColor barColorAt(int index) const;

    // With a threaded render loop Qt calls this off the GUI thread, while that thread is blocked,
    // so the members are read without a lock. It must not change them or emit signals.
    void paint(QPainter *painter) override;

signals:
    // Also emitted when the item's size changes, because the bar count depends on the width.
    void inputChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    // Defined in the .cpp, so it can only be instantiated there.
    template<class T>
    void set(T &field, const T &value);

    // Handed whole to the layout function. The playhead colour stays outside it because the layout
    // colours only the bars; the line and knob take their colour while painting.
    TrimWaveformInput m_input;
    QColor m_playheadColor;
};

} // namespace corvella
