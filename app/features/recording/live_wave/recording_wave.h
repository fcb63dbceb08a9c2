#pragma once

#include "features/recording/live_wave/arrival_animation.h"
#include "features/recording/live_wave/recording_wave_geometry.h"
#include "features/recording/live_wave/waveform_buffer_controller.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace corvella {

// The paired wave of the microphone check: the newest levels two to a bar at 3.5 pixels a sample, each new
// sample sliding in over 50 ms (placed at once under reduced motion), with the marker at the right end.
// While paused it takes no levels and draws everything towards the track colour. The history lives in the
// given controller, else in one of its own.
class RecordingWave : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(double quietBelow READ quietBelow WRITE setQuietBelow NOTIFY inputsChanged)
    Q_PROPERTY(double clipAt READ clipAt WRITE setClipAt NOTIFY inputsChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputsChanged)
    Q_PROPERTY(WaveformBufferController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool reducedMotion READ reducedMotion NOTIFY reducedMotionChanged)
    Q_PROPERTY(int barCount READ barCount NOTIFY painted)
public:
    static constexpr double kPixelsPerSample = 3.5;
    static constexpr int kGlideMs = 50;

    explicit RecordingWave(QQuickItem *parent = nullptr);

    double level() const { return m_level; }
    void setLevel(double level);
    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    double quietBelow() const { return m_input.quietBelow; }
    void setQuietBelow(double value);
    double clipAt() const { return m_input.clipAt; }
    void setClipAt(double value);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    // The given controller, else the wave's own.
    WaveformBufferController *controller() const;
    void setController(WaveformBufferController *controller);
    bool reducedMotion() const;
    int barCount() const;

    void paint(QPainter *painter) override;

signals:
    void levelChanged();
    void pausedChanged();
    void inputsChanged();
    void controllerChanged();
    void reducedMotionChanged();
    void painted();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    WaveformBufferController &buffer() const;
    void listenTo(WaveformBufferController *controller);
    void onSample();
    RecordingWaveLayout layout() const;

    double m_level = 0;
    bool m_paused = false;
    bool m_dark = false;
    RecordingWaveInput m_input;
    QPointer<WaveformBufferController> m_controller;
    WaveformBufferController *m_own = nullptr;
    QMetaObject::Connection m_listener;
    ArrivalAnimation m_glide;
};

} // namespace corvella
