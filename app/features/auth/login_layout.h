#pragma once

#include <QObject>

namespace corvella {

// How the login screen arranges itself for one window size and language. The window's width picks the
// layout; the height tunes the illustration; Burmese gets smaller titles, taller lines and tighter gaps.
struct LoginLayout
{
    Q_GADGET
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(bool wide READ wide CONSTANT)
    Q_PROPERTY(bool tablet READ tablet CONSTANT)
    Q_PROPERTY(bool phone READ phone CONSTANT)
    Q_PROPERTY(double brandSize MEMBER brandSize CONSTANT)
    Q_PROPERTY(double titleSize MEMBER titleSize CONSTANT)
    Q_PROPERTY(double titleLetterSpacing MEMBER titleLetterSpacing CONSTANT)
    Q_PROPERTY(double titleLineHeight MEMBER titleLineHeight CONSTANT)
    Q_PROPERTY(bool titleCentered MEMBER titleCentered CONSTANT)
    Q_PROPERTY(bool subtitleShown MEMBER subtitleShown CONSTANT)
    Q_PROPERTY(double subtitleSize MEMBER subtitleSize CONSTANT)
    Q_PROPERTY(double subtitleLineHeight MEMBER subtitleLineHeight CONSTANT)
    Q_PROPERTY(double subtitleGap MEMBER subtitleGap CONSTANT)
    Q_PROPERTY(double pillHeight MEMBER pillHeight CONSTANT)
    Q_PROPERTY(double proofScale MEMBER proofScale CONSTANT)
    Q_PROPERTY(bool proofDense MEMBER proofDense CONSTANT)
    Q_PROPERTY(double headerGap MEMBER headerGap CONSTANT)
    Q_PROPERTY(double promiseGap MEMBER promiseGap CONSTANT)
    Q_PROPERTY(double chipsGap MEMBER chipsGap CONSTANT)
    Q_PROPERTY(double proofGap MEMBER proofGap CONSTANT)
    Q_PROPERTY(double showcaseWidth MEMBER showcaseWidth CONSTANT)
    Q_PROPERTY(double showcaseMaxWidth MEMBER showcaseMaxWidth CONSTANT)
    Q_PROPERTY(double actionsMaxWidth MEMBER actionsMaxWidth CONSTANT)
public:
    enum Kind { phoneKind, tabletKind, wideKind };
    Q_ENUM(Kind)

    int kind = phoneKind;
    bool wide() const { return kind == wideKind; }
    bool tablet() const { return kind == tabletKind; }
    bool phone() const { return kind == phoneKind; }

    double brandSize = 28;
    // The promise's title: size, tracking and line height (a factor of the size).
    double titleSize = 25;
    double titleLetterSpacing = -0.3;
    double titleLineHeight = 1.15;
    bool titleCentered = false;
    bool subtitleShown = false;
    double subtitleSize = 14.5;
    double subtitleLineHeight = 1.4;
    // Between the title and the subtitle. Burmese marks under the title's last line reach below its lines.
    double subtitleGap = 4;
    double pillHeight = 50;
    double proofScale = 1.0;
    bool proofDense = false;
    // Phone: header to promise. Wide and tablet: none.
    double headerGap = 0;
    // Between the promise (with its subtitle) and what follows it: the chips on a phone, the sign-in actions
    // otherwise.
    double promiseGap = 0;
    // Between the chips and the illustration.
    double chipsGap = 0;
    // Tablet: between the illustration and the promise.
    double proofGap = 0;
    // Wide: the width of the tinted card on the left. Else 0.
    double showcaseWidth = 0;
    // The widest the chips and illustration column may be.
    double showcaseMaxWidth = 0;
    // The widest the promise and sign-in column may be (0: the whole width).
    double actionsMaxWidth = 0;
};

inline constexpr double kLoginWideFrom = 905;
inline constexpr double kLoginTabletFrom = 600;

LoginLayout loginLayoutFor(double width, double height, bool burmese);

} // namespace corvella
