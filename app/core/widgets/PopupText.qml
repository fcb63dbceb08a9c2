pragma Singleton
import QtQuick
import Corvella.Theme
import Corvella.Widgets

// Text styles of popups: `PopupText.title(text)` and `PopupText.body(text)` give { font, lineHeight, color };
// the text only chooses the line height (taller for Burmese script).
QtObject {
    // The font with only its first family. The theme's fonts carry the Burmese fallbacks in their family
    // list, which makes every line as tall as a Burmese one; single-family fonts still fall back per glyph.
    function plain(f) {
        return Qt.font({ family: f.family, pixelSize: f.pixelSize, weight: f.weight,
                         letterSpacing: f.letterSpacing })
    }

    function title(text) {
        return {
            font: plain(AppTheme.font(20, Font.Bold)),
            lineHeight: PopupLook.titleLineHeight(text),
            color: AppTheme.colors.onSurface
        }
    }
    function body(text) {
        return {
            font: plain(AppTheme.font(15, Font.Normal)),
            lineHeight: PopupLook.bodyLineHeight(text),
            color: PopupLook.bodyColor(AppTheme.dark)
        }
    }
}
