#pragma once

#include <QList>
#include <QObject>
#include <QQmlEngine>

namespace corvella {

// Where the overlay's small animated indicators stand at a moment: the pulsing dot's halo, the writing pencil,
// the shimmer band across the writing label and the three dots after it. The views set `seconds` from one
// clock and only draw what this works out. Under reduced motion nothing moves, but everything still shows and
// the dots still brighten and dim in turn.
class IndicatorMotion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double seconds READ seconds WRITE setSeconds NOTIFY moved)
    Q_PROPERTY(bool reduced READ reduced WRITE setReduced NOTIFY moved)
    Q_PROPERTY(double haloScale READ haloScale NOTIFY moved)
    Q_PROPERTY(double haloOpacity READ haloOpacity NOTIFY moved)
    Q_PROPERTY(double pencilAngle READ pencilAngle NOTIFY moved)
    Q_PROPERTY(double pencilX READ pencilX NOTIFY moved)
    Q_PROPERTY(double pencilY READ pencilY NOTIFY moved)
    Q_PROPERTY(bool shimmers READ shimmers NOTIFY moved)
    Q_PROPERTY(double shimmerCentre READ shimmerCentre NOTIFY moved)
    Q_PROPERTY(double shimmerStart READ shimmerStart NOTIFY moved)
    Q_PROPERTY(double shimmerEnd READ shimmerEnd NOTIFY moved)
    Q_PROPERTY(QList<qreal> dotOpacities READ dotOpacities NOTIFY moved)
    Q_PROPERTY(QList<qreal> dotLifts READ dotLifts NOTIFY moved)

public:
    static constexpr double kPulseSeconds = 1.1;
    static constexpr double kShimmerSeconds = 1.6;
    // Half the width of the shimmer's bright band, as a share of the label's width.
    static constexpr double kShimmerHalfBand = 0.3;
    static constexpr int kDots = 3;

    explicit IndicatorMotion(QObject *parent = nullptr);

    double seconds() const { return m_seconds; }
    void setSeconds(double seconds);
    bool reduced() const { return m_reduced; }
    void setReduced(bool reduced);

    // The halo behind the recording dot grows to 2.2 times the dot while it fades, then starts again.
    double haloScale() const;
    double haloOpacity() const;
    // Degrees about the pencil's tip, and its offset in points (y down: negative lifts it).
    double pencilAngle() const;
    double pencilX() const;
    double pencilY() const;
    bool shimmers() const { return !m_reduced; }
    // The bright band's middle, as a share of the label's width: from -0.3 to 1.3 once every 1.6 s.
    double shimmerCentre() const;
    // Where the band's gradient begins and ends, as shares of the label's width.
    double shimmerStart() const { return shimmerCentre() - kShimmerHalfBand; }
    double shimmerEnd() const { return shimmerCentre() + kShimmerHalfBand; }
    QList<qreal> dotOpacities() const;
    QList<qreal> dotLifts() const;

signals:
    void moved();

private:
    double dotWave(int dot) const;
    double pulseProgress() const;

    double m_seconds = 0;
    bool m_reduced = false;
};

} // namespace corvella
