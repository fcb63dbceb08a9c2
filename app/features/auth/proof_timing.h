#pragma once

#include "features/auth/welcome_feature.h"

#include <array>

namespace corvella {

// The timing of the welcome illustration: what each part of a sample shows at play progress t (0 to 1 over
// 1300 ms). Everything here is a pure function of the feature and t, so a frame can be checked at any time.
inline constexpr qint64 kProofEntranceMs = 520;
inline constexpr qint64 kProofPlayMs = 1300;
inline constexpr qint64 kProofSwitchMs = 360;
inline constexpr int kProofWaveBars = 14;

// The ease-out-cubic curve: the cubic Bézier through (0.215, 0.61) and (0.355, 1.0).
double proofEase(double x);
// The eased share of the window a..b that t has covered: 0 up to a, 1 from b on.
double proofWindow(double t, double a, double b);
// Level wave bar heights as fractions of the full height: moving like a live meter early in the play, then
// frozen in a fixed pattern.
std::array<double, kProofWaveBars> proofWaveHeights(double t);

struct ProofFrame
{
    // Eased progress of the input thumbnail's animation (scan, play, page lines); the thumbnail is scanning
    // while it is strictly between 0 and 1.
    double input = 0;
    bool scanning = false;
    // Reveal amounts (0 hidden, 1 in place) of the note title and its three lines.
    double title = 0;
    std::array<double, 3> lines{};
    // Voice only: the question and answer bubbles.
    double question = 0;
    double answer = 0;
    // Map only: how far the lines have grown from the centre, the centre node's scale (0.85 to 1) and the
    // branches' scales (0 to 1).
    double mapLines = 0;
    double centreScale = 1;
    std::array<double, 3> branches{};
    std::array<double, kProofWaveBars> wave{};
    // Photo: the scanning bar's offset from the page's top, in unscaled pixels; youtube: the play button's
    // scale; document: how many page bars (from the top) are lit.
    double scanOffset = 0;
    double playScale = 1;
    int litBars = 0;
};

ProofFrame proofFrame(WelcomeFeature feature, double t);

// The entrance: opacity and downward shift (unscaled pixels) at entrance progress v.
double proofEntranceOpacity(double v);
double proofEntranceShift(double v);
// A revealed part rises 8 pixels (unscaled) into place as it fades in.
double proofRevealShift(double x);

} // namespace corvella
