import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Todos

// The five groupings of the to-do list as chips in a row that scrolls sideways; the chosen one in the
// accent colour with a bold label.
Flickable {
    id: bar
    objectName: "todoGroupingBar"

    property var chips: []
    signal chosen(int mode)

    implicitHeight: 44
    contentWidth: chipRow.implicitWidth + 32
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chipRow
        x: 16
        height: parent.height
        spacing: 8
        Repeater {
            model: bar.chips
            delegate: PillTapTarget {
                id: target
                required property var modelData
                objectName: "groupingChip_" + modelData.mode
                anchors.verticalCenter: parent.verticalCenter
                accessibleLabel: modelData.label
                tapAction: () => bar.chosen(target.modelData.mode)
                Accessible.checkable: true
                Accessible.checked: !!modelData.selected
                Rectangle {
                    implicitWidth: chipContent.implicitWidth + 24
                    implicitHeight: 32
                    radius: 16
                    color: target.modelData.selected ? AppTheme.accentBg(AppTheme.colors.primary) : "transparent"
                    border.width: 1
                    border.color: target.modelData.selected ? AppTheme.colors.primary : AppTheme.colors.outline
                    Behavior on color { ColorAnimation { duration: 200 } }
                    Behavior on border.color { ColorAnimation { duration: 200 } }
                    Row {
                        id: chipContent
                        anchors.centerIn: parent
                        spacing: 6
                        TintedIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            source: "icons/" + target.modelData.icon + ".svg"
                            sourceSize: Qt.size(14, 14)
                            color: target.modelData.selected ? AppTheme.colors.primary : AppTheme.colors.textSecondary
                            Behavior on color { ColorAnimation { duration: 200 } }
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: target.modelData.label
                            font.family: AppTheme.labelLarge.font.family
                            font.pixelSize: AppTheme.labelLarge.font.pixelSize
                            font.bold: !!target.modelData.selected
                            color: target.modelData.selected ? AppTheme.colors.primary : AppTheme.colors.textSecondary
                            Behavior on color { ColorAnimation { duration: 200 } }
                        }
                    }
                }
            }
        }
    }
}
