import QtQuick
import Corvella.L10n
import Corvella.NoteMap

// The two buttons that end the top bar of both maps: full screen, and the controls help.
Row {
    id: buttons

    required property var screenState
    property real gap: 8

    spacing: gap

    MapBarButton {
        objectName: "mapFullScreen"
        label: L10n.text("Full screen", "မျက်နှာပြင်အပြည့်")
        keys: ["F"]
        icon: "icons/fullscreen.svg"
        onTapped: buttons.screenState.toggleFullScreen()
    }
    MapBarButton {
        objectName: "mapControlsButton"
        label: L10n.text("All controls", "ထိန်းချုပ်မှုအားလုံး")
        keys: ["?"]
        icon: "icons/help.svg"
        onTapped: buttons.screenState.openControls()
    }
}
