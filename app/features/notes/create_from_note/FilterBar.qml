import QtQuick
import QtQuick.Templates as T
import Corvella.NoteCreate
import Corvella.Notes
import Corvella.Theme

// The catalogue's style filters in one line that scrolls sideways. Where more chips lie beyond an edge, that
// edge fades into the sheet (24 px at the start; 32 px with a chevron at the end); the fades take no touches.
Item {
    id: bar

    // {id, label, selected} per chip.
    property var chips: []
    property color fadeColor: AppTheme.colors.surface
    readonly property bool atStart: list.contentX <= 1
    readonly property bool atEnd: list.contentX >= list.contentWidth - list.width - 1
    signal chosen(string id)

    implicitHeight: 34

    Flickable {
        id: list
        objectName: "filterList"
        anchors.fill: parent
        contentWidth: chipRow.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: chipRow
            spacing: 8
            Repeater {
                model: bar.chips
                T.AbstractButton {
                    id: chip
                    required property var modelData
                    readonly property string label: modelData.label
                    objectName: "filterChip"
                    height: 34
                    implicitWidth: chipLabel.implicitWidth + 24
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: label
                    checked: modelData.selected
                    onClicked: bar.chosen(modelData.id)
                    background: Rectangle {
                        radius: 17
                        color: chip.checked ? AppTheme.colors.primary : AppTheme.components.chipBackground
                        border.width: chip.checked ? 0 : 1
                        border.color: AppTheme.components.divider
                    }
                    contentItem: null
                    Text {
                        id: chipLabel
                        anchors.centerIn: parent
                        text: chip.label
                        textFormat: Text.PlainText
                        color: chip.checked ? "white" : AppTheme.colors.textPrimary
                        font.family: AppTheme.fontFamilies[0]
                        font.pixelSize: 13
                        font.weight: Font.Medium
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "startFade"
        visible: !bar.atStart
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 24
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: bar.fadeColor }
            GradientStop { position: 1; color: Qt.rgba(bar.fadeColor.r, bar.fadeColor.g, bar.fadeColor.b, 0) }
        }
    }
    Rectangle {
        objectName: "endFade"
        visible: !bar.atEnd
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 32
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(bar.fadeColor.r, bar.fadeColor.g, bar.fadeColor.b, 0) }
            GradientStop { position: 1; color: bar.fadeColor }
        }
        NoteGlyph {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            name: "qrc:/qt/qml/Corvella/NoteCreate/icons/chevron-right.svg"
            size: 18
            color: AppTheme.colors.primary
        }
    }
}
