import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme

// Choosing one typed value: `segments` holds objects with `value`, `label` and optional `icon`. A segment
// is selected when its value equals `selectedValue`; tapping calls `changeAction(value)`.
Rectangle {
    id: root

    property var segments: []
    property var selectedValue
    property var changeAction: null

    implicitWidth: row.implicitWidth + 8
    implicitHeight: row.implicitHeight + 8
    radius: 14
    color: AppTheme.components.settingsSegmentTrack

    Row {
        id: row
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            model: root.segments

            T.AbstractButton {
                id: segment

                readonly property bool selected: modelData.value === root.selectedValue
                readonly property color tint: selected ? AppTheme.colors.accentText
                                                       : AppTheme.colors.textSupportingStrong

                width: row.width / Math.max(1, root.segments.length)
                implicitWidth: contentItem.implicitWidth + 12
                implicitHeight: Math.max(44, contentItem.implicitHeight + 12)
                padding: 6
                focusPolicy: Qt.StrongFocus
                autoExclusive: true
                checkable: true
                checked: selected
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checked: selected
                onClicked: {
                    checked = Qt.binding(() => segment.selected)
                    if (typeof root.changeAction === "function")
                        root.changeAction(modelData.value)
                }
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()

                background: Rectangle {
                    radius: 10
                    color: segment.selected ? AppTheme.components.settingsSegmentThumb : "transparent"
                    border.width: segment.visualFocus ? 1 : 0
                    border.color: segment.tint
                    Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutQuad } }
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
                    implicitWidth: content.implicitWidth
                    implicitHeight: content.implicitHeight
                    // The label stays on one line: the content shrinks to fit instead of wrapping.
                    Row {
                        id: content
                        anchors.centerIn: parent
                        spacing: 6
                        scale: Math.min(1, parent.width / Math.max(1, implicitWidth))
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
                            font.weight: segment.selected ? Font.Bold : Font.Medium
                            Behavior on color { ColorAnimation { duration: 180; easing.type: Easing.OutQuad } }
                        }
                    }
                }
            }
        }
    }
}
