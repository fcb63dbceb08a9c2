#pragma once

#include "features/recording/live_wave/arrival_animation.h"
#include "features/recording/live_wave/live_waveform_geometry.h"
#include "features/recording/live_wave/waveform_buffer_controller.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace corvella {

// The live level strip of a recording: every new level becomes a bar at the right edge while the recording
// runs, and the oldest falls off the left. The history lives in the given controller, else in the view's
// own buffer, sized for the width at 5 pixels a bar. A new bar fades in over 80 ms (at once under reduced
// motion); only the strip repaints.
//
// QML: `LiveWaveform { level: ...; active: ...; dimmed: ...; quiet: ...; dark: AppTheme.dark; height: 48 }`
class LiveWaveform : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double level READ level WRITE setLevel NOTIFY levelChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool dimmed READ dimmed WRITE setDimmed NOTIFY dimmedChanged)
    Q_PROPERTY(bool quiet READ quiet WRITE setQuiet NOTIFY quietChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(WaveformBufferController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(int sampleCount READ sampleCount NOTIFY painted)
public:
    static constexpr int kFadeMs = 80;

    explicit LiveWaveform(QQuickItem *parent = nullptr);

    double level() const { return m_level; }
    void setLevel(double level);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool dimmed() const { return m_dimmed; }
    void setDimmed(bool dimmed);
    bool quiet() const { return m_quiet; }
    void setQuiet(bool quiet);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    WaveformBufferController *controller() const { return m_controller; }
    void setController(WaveformBufferController *controller);
    int sampleCount() const { return buffer().sampleCount(); }

    // The strip as it would be painted now, for tests.
    Q_INVOKABLE QVariantList barRects() const;

    void paint(QPainter *painter) override;

signals:
    void levelChanged();
    void activeChanged();
    void dimmedChanged();
    void quietChanged();
    void darkChanged();
    void controllerChanged();
    void painted();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    WaveformBufferController &buffer() const;
    LiveWaveformLayout layout() const;
    void appendIfRunning();
    void onHistoryChanged();

    double m_level = 0;
    bool m_active = false;
    bool m_dimmed = false;
    bool m_quiet = false;
    bool m_dark = false;
    QPointer<WaveformBufferController> m_controller;
    WaveformBufferController *m_own;
    QMetaObject::Connection m_controllerListener;
    ArrivalAnimation m_fade;
};

} // namespace corvella
