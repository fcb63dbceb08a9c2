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

    implicitWidth: segments.implicitWidth + 8
    implicitHeight: segments.implicitHeight + 8
    radius: 12
    color: AppTheme.components.segmentTrack

    Row {
        id: segments
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            model: root.options

            T.AbstractButton {
                id: segment

                readonly property bool selected: index === root.selectedIndex
                readonly property color tint: selected ? AppTheme.colors.primary
                                                       : AppTheme.colors.textSupporting

                width: segments.width / Math.max(1, root.options.length)
                implicitWidth: contentItem.implicitWidth + 16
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

                contentItem: Item {
                    implicitWidth: row.implicitWidth
                    implicitHeight: row.implicitHeight
                    Row {
                        id: row
                        anchors.centerIn: parent
                        spacing: 6
                        Image {
                            visible: !!modelData.icon
                            source: modelData.icon || ""
                            width: 15
                            height: 15
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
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
