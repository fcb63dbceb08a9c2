#pragma once

#include <QObject>
#include <QQmlEngine>

#include <deque>

namespace corvella {

// The history of a live level strip: levels 0..1, oldest first, as many as fit into the width the strip is
// drawn in. A screen can own one so that its strip keeps the history while the view is rebuilt or moved. Until
// a view has sized it (capacity 0) it ignores pushes.
class WaveformBufferController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int capacity READ capacity NOTIFY changed)
    Q_PROPERTY(int pushCount READ pushCount NOTIFY changed)
    Q_PROPERTY(int sampleCount READ sampleCount NOTIFY changed)
    Q_PROPERTY(double pixelsPerSample READ pixelsPerSample WRITE setPixelsPerSample)
public:
    static constexpr double kDefaultPixelsPerSample = 5;

    explicit WaveformBufferController(QObject *parent = nullptr);

    const std::deque<double> &samples() const { return m_samples; }
    int sampleCount() const { return int(m_samples.size()); }
    int capacity() const { return m_capacity; }
    // Samples pushed since construction or the last clear; the wave that pairs samples reads it.
    int pushCount() const { return m_pushCount; }
    double pixelsPerSample() const { return m_pixelsPerSample; }
    void setPixelsPerSample(double pixels);

    // Appends the level clamped to 0..1, dropping the oldest when full, and notifies. Ignored while unsized.
    Q_INVOKABLE void push(double level);
    // Forgets every sample; notifies only when there were some.
    Q_INVOKABLE void clear();
    // Sizes the buffer for the width: floor(width / pixelsPerSample) samples, dropping the oldest that no
    // longer fit. False when the capacity stays the same. Does not notify: the view that sizes it repaints.
    bool resizeForPixelWidth(double width);

signals:
    // A push or a clear changed the samples.
    void changed();

private:
    std::deque<double> m_samples;
    int m_capacity = 0;
    int m_pushCount = 0;
    double m_pixelsPerSample = kDefaultPixelsPerSample;
};

} // namespace corvella
