/*
 * Works out the login screen's measures from window size and language. Width alone picks one of
 * three layouts, each limit belonging to the wider one, and the branch then sets the fields it
 * needs while the rest keep the defaults of LoginLayout.
 */
#include "features/auth/login_layout.h"

#include <algorithm>

namespace corvella {

namespace {

void applyPromise(LoginLayout &layout, double titleSize, bool centered, bool subtitle, bool burmese)
{
    // Burmese script needs room for its stacked marks: a smaller title with no tracking and taller lines.
    layout.titleSize = burmese ? titleSize - 4 : titleSize;
    layout.titleLetterSpacing = burmese ? 0 : -0.3;
    // On a phone the title goes from 25 to 21 in Burmese, yet its lines grow from 25 × 1.15 =
    // 28.75 to 21 × 1.45 = 30.45.
    layout.titleLineHeight = burmese ? 1.45 : 1.15;
    layout.titleCentered = centered;
    layout.subtitleShown = subtitle;
    layout.subtitleSize = burmese ? 13.5 : 14.5;
    layout.subtitleLineHeight = burmese ? 1.55 : 1.4;
    layout.subtitleGap = burmese ? 14 : 4;
}

} // namespace

LoginLayout loginLayoutFor(double width, double height, bool burmese)
{
    LoginLayout layout;
    if (width >= kLoginWideFrom) {
        layout.kind = LoginLayout::wideKind;
        layout.brandSize = 34;
        applyPromise(layout, 38, false, true, burmese);
        layout.pillHeight = 54;
        layout.proofScale = 1.2;
        layout.promiseGap = 28;
        layout.chipsGap = 14;
        // At a width of 905 this gives 470.6, at 1200 it gives 624, and from about 1308 on it
        // stays at 680.
        layout.showcaseWidth = std::clamp(width * 0.52, 420.0, 680.0);
        layout.showcaseMaxWidth = 520;
        layout.actionsMaxWidth = 420;
    } else if (width >= kLoginTabletFrom) {
        layout.kind = LoginLayout::tabletKind;
        layout.brandSize = 34;
        applyPromise(layout, 34, true, true, burmese);
        layout.pillHeight = 54;
        layout.proofScale = height >= 1100 ? 1.3 : 1.1;
        layout.chipsGap = 12;
        layout.proofGap = 30;
        layout.promiseGap = 26;
        layout.showcaseMaxWidth = 680;
        layout.actionsMaxWidth = 440;
    } else {
        layout.kind = LoginLayout::phoneKind;
        layout.brandSize = 28;
        applyPromise(layout, 25, false, false, burmese);
        layout.pillHeight = 50;
        layout.proofScale = height >= 900 ? 1.15 : 1.0;
        // Burmese is dense at every phone height, other languages only below 760.
        layout.proofDense = height < 760 || burmese;
        layout.headerGap = burmese ? 6 : 12;
        layout.promiseGap = burmese ? 8 : 10;
        layout.chipsGap = burmese ? 8 : 10;
    }
    return layout;
}

} // namespace corvella
