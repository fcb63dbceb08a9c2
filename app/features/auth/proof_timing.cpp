/*
 * Turns play progress t into the numbers that draw one frame of the welcome illustration.
 * proofFrame clamps t and gives each part its own slice of the play through proofWindow, which
 * eases the slice with proofEase. The shift and opacity helpers apply to the entrance and to
 * revealed parts. The one thing kept between calls is the constant easing curve.
 */
#include "features/auth/proof_timing.h"

#include <QEasingCurve>
#include <QPointF>

#include <algorithm>
#include <cmath>

namespace corvella {

namespace {

const QEasingCurve &easeOutCubic()
{
    // Built on the first call and then reused for every later evaluation.
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        // The segment starts at an implicit (0, 0) and ends at (1, 1).
        c.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve;
}

constexpr std::array<double, kProofWaveBars> kFrozenWave{0.35, 0.55, 0.4, 0.7, 0.5, 0.85, 0.6,
                                                          0.45, 0.75, 0.55, 0.9, 0.65, 0.5, 0.8};

} // namespace

double proofEase(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    // The ends skip the curve so that they are exactly 0 and 1; proofFrame's scanning test
    // compares against those values.
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    return easeOutCubic().valueForProgress(x);
}

double proofWindow(double t, double a, double b)
{
    // The edges are exact, whatever rounding the division brings.
    if (t <= a)
        return 0;
    if (t >= b)
        return 1;
    return proofEase((t - a) / (b - a));
}

std::array<double, kProofWaveBars> proofWaveHeights(double t)
{
    // The same 0.45 ends the input window in proofFrame, so the bars freeze as the input finishes.
    if (t >= 0.45)
        return kFrozenWave;
    std::array<double, kProofWaveBars> heights{};
    for (int i = 0; i < kProofWaveBars; ++i) {
        // Maps the sine from -1..1 to 0..1 and then to 0.35..1. Bar 0 at t = 0 gives 0.5 * 0.65 +
        // 0.35 = 0.675.
        const double h = (std::sin(0.9 * i + 40 * t) * 0.5 + 0.5) * 0.65 + 0.35;
        heights[size_t(i)] = std::clamp(h, 0.2, 1.0);
    }
    return heights;
}

ProofFrame proofFrame(WelcomeFeature feature, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    ProofFrame frame;
    frame.wave = proofWaveHeights(t);
    frame.input = proofWindow(t, 0, 0.45);
    frame.scanning = frame.input > 0 && frame.input < 1;
    if (feature == WelcomeFeature::photo && frame.scanning)
        frame.scanOffset = 54 * frame.input;
    // Swells from 1 to 1.2 at input 0.5 and is back at 1 when the input ends.
    if (feature == WelcomeFeature::youtube)
        frame.playScale = 1 + 0.2 * std::sin(M_PI * frame.input);
    // Input 0.3 gives floor(1.2) + 1 = 2 bars. Outside scanning the count stays 0.
    if (feature == WelcomeFeature::document && frame.scanning)
        frame.litBars = std::min(4, int(std::floor(frame.input * 4)) + 1);

    if (feature == WelcomeFeature::map) {
        frame.mapLines = proofWindow(t, 0.1, 0.6);
        frame.centreScale = 0.85 + 0.15 * proofWindow(t, 0, 0.25);
        // The branch windows are 0.57..0.72, 0.69..0.84 and 0.81..0.96, so each starts just before
        // the previous one ends.
        for (int i = 1; i <= 3; ++i)
            frame.branches[size_t(i - 1)] = proofWindow(t, 0.45 + 0.12 * i, 0.6 + 0.12 * i);
        return frame;
    }
    frame.title = proofWindow(t, 0.4, 0.55);
    // The line windows are 0.5..0.64, 0.6..0.74 and 0.7..0.84.
    for (int i = 0; i < 3; ++i)
        frame.lines[size_t(i)] = proofWindow(t, 0.5 + 0.1 * i, 0.64 + 0.1 * i);
    if (feature == WelcomeFeature::voice) {
        frame.question = proofWindow(t, 0.82, 0.92);
        frame.answer = proofWindow(t, 0.88, 1.0);
    }
    return frame;
}

double proofEntranceOpacity(double v)
{
    return proofEase(v);
}

double proofEntranceShift(double v)
{
    return (1 - proofEase(v)) * 16;
}

double proofRevealShift(double x)
{
    // Linear, since the reveal amounts in ProofFrame are already eased.
    return (1 - std::clamp(x, 0.0, 1.0)) * 8;
}

} // namespace corvella
