import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteMap

// The groups of the map of all notes as a row of chips, scrolling sideways when they do not fit the room they
// are given: each the group's name and count; a tap frames the group with its name.
MapBar {
    id: bar

    required property var screenState
    // The width the bar may take at most.
    property real room: 600

    Flickable {
        id: strip
        objectName: "constellationGroupStrip"
        width: Math.min(chips.implicitWidth, bar.room - 10)
        height: chips.implicitHeight
        contentWidth: chips.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: chips
            spacing: 2
            Repeater {
                model: bar.screenState.groups
                Rectangle {
                    id: chip
                    required property var modelData
                    required property int index
                    objectName: "constellationGroupChip:" + index
                    implicitWidth: label.implicitWidth + 20
                    implicitHeight: 36
                    radius: 10
                    color: hover.hovered ? AppTheme.colors.surfaceContainerHighest : "transparent"
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.tooltip
                    Accessible.onPressAction: bar.screenState.frameGroup(index)
                    Row {
                        id: label
                        anchors.centerIn: parent
                        spacing: 6
                        Text {
                            id: groupName
                            width: Math.min(implicitWidth, 200)
                            anchors.verticalCenter: parent.verticalCenter
                            text: chip.modelData.name
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            lineHeightMode: Text.ProportionalHeight
                            lineHeight: L10n.lineHeight(LineSpacing.MapContent, text)
                            color: AppTheme.colors.onSurface
                            font: AppTheme.font(12.5, Font.Medium)
                        }
                        Text {
                            anchors.baseline: groupName.baseline
                            text: chip.modelData.count
                            color: AppTheme.colors.textSecondary
                            font: AppTheme.font(12.5)
                        }
                    }
                    TapHandler { onTapped: bar.screenState.frameGroup(chip.index) }
                    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
                    ToolTip.visible: hover.hovered
                    ToolTip.delay: 300
                    ToolTip.text: modelData.tooltip
                }
            }
        }
    }
}
