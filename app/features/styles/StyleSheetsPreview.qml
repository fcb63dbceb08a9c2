import QtQuick
import Corvella.Styles
import Corvella.Theme

// A preview of the style sheets over sample styles, opened as the app opens them (a bottom sheet when narrow,
// the centred panel when wide): `sheet` is "refinement", "rewrite", "picker" or "form".
Rectangle {
    id: preview

    property string sheet: "refinement"

    color: AppTheme.colors.pageBackground

    Component.onCompleted: StyleSamples.useSampleStyles(preview)

    // Opened once the window has its size, which picks the presentation.
    Timer {
        interval: 100
        running: true
        onTriggered: preview.open()
    }

    function open() {
        if (sheet === "form")
            StyleSheets.showCustomStyleForm(preview, { id: "team-update", user_id: "u", name: "Team update",
                                                       description: "Short weekly update",
                                                       prompt_instruction: "Write in a warm, encouraging tone.",
                                                       level: "LOW", sort_order: 0 })
        else if (sheet === "picker")
            StyleSheets.showStylePicker(preview, false, "meeting-notes")
        else
            StyleSheets.showRefinementPicker(preview, sheet === "rewrite", "meeting-notes",
                                             sheet === "rewrite" ? "JAPANESE" : "ORIGINAL")
    }
}
