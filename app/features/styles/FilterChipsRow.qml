import QtQuick
import Corvella.Styles

// A horizontally scrolling row of filter chips, 48 high. entries: [{key, label, selected}]; a tap calls
// chose with the chip's key ("" for "All").
Flickable {
    id: row

    property var entries: []
    signal chose(string key)

    implicitHeight: 48
    contentWidth: chips.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chips
        height: row.height
        spacing: 8
        Repeater {
            model: row.entries
            FilterChip {
                required property var modelData
                objectName: "filterChip-" + (modelData.key || "all")
                anchors.verticalCenter: parent.verticalCenter
                label: modelData.label
                selected: modelData.selected
                onTapped: row.chose(modelData.key)
            }
        }
    }
}
