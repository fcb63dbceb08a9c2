import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme

// Choosing one of a few options by index. `options` holds objects with `label` and optional `icon` (an
// image address). Tapping a segment calls `changeAction(index)`, also when it is already selected.
Rectangle {
    id: root

    property var options: []
    property int selectedIndex: 0
    property var changeAction: null

    // Every segment is as wide as the widest label needs, measured from the labels rather than from the
    // laid-out segments, whose widths follow the toggle's own.
    property real widestSegment: 0
    function measureSegments() {
        let widest = 0
        for (let i = 0; i < segmentRepeater.count; ++i) {
            const segment = segmentRepeater.itemAt(i)
            if (segment)
                widest = Math.max(widest, segment.naturalWidth)
        }
        widestSegment = widest
    }

    implicitWidth: widestSegment * Math.max(1, options.length) + 8
    implicitHeight: segments.implicitHeight + 8
    radius: 12
    color: AppTheme.components.segmentTrack

    Row {
        id: segments
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            id: segmentRepeater
            model: root.options
            onItemAdded: root.measureSegments()
            onItemRemoved: root.measureSegments()

            T.AbstractButton {
                id: segment

                readonly property bool selected: index === root.selectedIndex
                readonly property color tint: selected ? AppTheme.colors.primary
                                                       : AppTheme.colors.textSupporting

                readonly property real naturalWidth: Math.ceil(labelMeasure.implicitWidth) + 1
                                                     + (icon.visible ? icon.width + row.spacing : 0) + 16
                onNaturalWidthChanged: root.measureSegments()

                width: segments.width / Math.max(1, root.options.length)
                implicitWidth: naturalWidth
                implicitHeight: contentItem.implicitHeight + 24
                focusPolicy: Qt.StrongFocus
                checkable: false
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checked: selected
                onClicked: if (typeof root.changeAction === "function") root.changeAction(index)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                background: Rectangle {
                    radius: 9
                    color: segment.selected ? AppTheme.components.segmentThumb : "transparent"
                    border.width: segment.visualFocus ? 1 : 0
                    border.color: AppTheme.colors.primary
                    Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutQuad } }

                    // The thumb's soft shadow (the theme has none on dark).
                    Rectangle {
                        z: -1
                        visible: segment.selected
                        anchors.fill: parent
                        anchors.topMargin: 1
                        anchors.bottomMargin: -1
                        radius: parent.radius
                        color: AppTheme.components.segmentThumbShadow
                    }
                }

                // The label on one line in the selected weight, never shown, so that choosing a segment does
                // not resize the toggle. (TextMetrics measures Burmese without its fallback font, short.)
                Text {
                    id: labelMeasure
                    visible: false
                    text: modelData.label
                    font.family: AppTheme.labelLarge.font.family
                    font.pixelSize: 13
                    font.weight: Font.Bold
                }

                contentItem: Item {
                    implicitWidth: segment.naturalWidth - 16
                    implicitHeight: row.implicitHeight
                    Row {
                        id: row
                        anchors.centerIn: parent
                        spacing: 6
                        Image {
                            id: icon
                            visible: !!modelData.icon
                            source: modelData.icon || ""
                            width: 15
                            height: 15
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            id: label
                            // Elides in a segment too narrow for it instead of running under its neighbour.
                            width: Math.max(0, Math.min(Math.ceil(labelMeasure.implicitWidth) + 1,
                                                        segment.availableWidth - (icon.visible ? icon.width + row.spacing : 0)))
                            text: modelData.label
                            color: segment.tint
                            font.family: AppTheme.labelLarge.font.family
                            font.pixelSize: 13
                            font.weight: segment.selected ? Font.Bold : Font.DemiBold
                            elide: Text.ElideRight
                            Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutQuad } }
                        }
                    }
                }
            }
        }
    }
}
