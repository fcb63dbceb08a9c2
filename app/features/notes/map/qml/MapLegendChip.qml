import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.NoteMap

// A kind of item in the legend: tapping it shows or hides every item of the kind.
Rectangle {
    id: chip

    property string kindName: ""
    property string word: ""
    property string tooltip: ""
    property bool hidden: false
    signal tapped()

    implicitWidth: row.implicitWidth + 18
    implicitHeight: row.implicitHeight + 14
    radius: 9
    color: "transparent"
    opacity: hidden ? 0.45 : 1

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: !hidden
    Accessible.name: word
    Accessible.onToggleAction: chip.tapped()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Rectangle {
            width: 10
            height: 10
            radius: 3
            color: NoteMapLook.kind(chip.kindName, AppTheme.dark)
            anchors.verticalCenter: parent.verticalCenter
        }
        Row {
            spacing: 4
            anchors.verticalCenter: parent.verticalCenter
            TintedIcon {
                source: NoteMapLook.kindIcon(chip.kindName)
                sourceSize: Qt.size(14, 14)
                color: AppTheme.colors.textSecondary
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: chip.word
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: AppTheme.bodySmall.font.pixelSize
                font.strikeout: chip.hidden
                color: AppTheme.colors.onSurface
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
    TapHandler { onTapped: chip.tapped() }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    ToolTip.visible: hover.hovered
    ToolTip.delay: 300
    ToolTip.text: chip.tooltip
}
