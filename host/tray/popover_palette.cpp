/*
 * Builds the panel's colours for the dark or the light scheme, from scratch at each call. The
 * brand colour and the one for text on a tint are shared; a colour set by scheme needs a line in
 * both branches, or it stays an invalid QColor in one of them.
 */
#include "host/tray/popover_palette.h"

namespace corvella {

PopoverPalette PopoverPalette::forScheme(bool dark)
{
    PopoverPalette palette;
    // The brand tints the Record button in both schemes; Stop is the usual red.
    palette.brand = QColor(26, 114, 120);
    palette.stop = dark ? QColor(255, 69, 58) : QColor(255, 59, 48);
    palette.onTint = QColor(255, 255, 255);
    if (dark) {
        palette.background = QColor(38, 38, 40);
        palette.text = QColor(242, 242, 247);
        palette.secondaryText = QColor(152, 152, 159);
        // The fourth number is the opacity out of 255, so 36 is about 14 percent white over the
        // background.
        palette.divider = QColor(255, 255, 255, 36);
        palette.hover = QColor(255, 255, 255, 26);
        palette.border = QColor(255, 255, 255, 46);
        palette.buttonFill = QColor(255, 255, 255, 30);
    } else {
        palette.background = QColor(246, 246, 248);
        palette.text = QColor(28, 28, 30);
        palette.secondaryText = QColor(110, 110, 115);
        palette.divider = QColor(0, 0, 0, 30);
        palette.hover = QColor(0, 0, 0, 18);
        palette.border = QColor(0, 0, 0, 40);
        palette.buttonFill = QColor(0, 0, 0, 16);
    }
    return palette;
}

} // namespace corvella
