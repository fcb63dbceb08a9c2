import QtQuick
import Corvella.L10n
import Corvella.NoteMap

// The zoom bar of both maps: zoom out, the zoom as a percentage (a tap goes to 100 %), zoom in and fit, the
// last with its caption on wide screens only.
MapBar {
    id: bar

    required property var screenState
    property bool wide: true

    MapBarButton {
        label: L10n.text("Zoom out", "ချုံ့မယ်", "map")
        keys: ["−", "Ctrl−"]
        icon: "icons/minus.svg"
        onTapped: bar.screenState.zoomCentre(0.8)
    }
    MapBarButton {
        objectName: "mapZoom100"
        label: L10n.text("Zoom to 100%", "100% အထိ ချဲ့မယ်")
        keys: ["⇧0"]
        caption: bar.screenState.zoomLabel
        captionSample: "300%"
        onTapped: bar.screenState.zoom100()
    }
    MapBarButton {
        label: L10n.text("Zoom in", "ချဲ့မယ်", "map")
        keys: ["+", "Ctrl+"]
        icon: "icons/plus.svg"
        onTapped: bar.screenState.zoomCentre(1.25)
    }
    MapBarButton {
        objectName: "mapFit"
        label: L10n.text("Fit the map to the screen", "မြေပုံကို မျက်နှာပြင်နဲ့ အံကိုက်မယ်")
        keys: ["0"]
        icon: "icons/fit.svg"
        caption: bar.wide ? L10n.text("Fit", "အံကိုက်", "map") : ""
        onTapped: bar.screenState.fit()
    }
}
