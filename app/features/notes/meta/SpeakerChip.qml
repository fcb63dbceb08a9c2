import QtQuick
import Corvella.NoteDetail
import Corvella.Notes
import Corvella.Theme

// One person who took part: a pill in the accent tint with the name and, when given, " · " and the role in
// a lighter weight, on one line of at most 200 px that ends in an ellipsis.
Rectangle {
    id: chip

    property string name: ""
    property string role: ""
    readonly property color ink: NoteDetailLook.tintInk(AppTheme.colors.primary, AppTheme.dark)
    readonly property real textRoom: 200

    objectName: "speakerChip"
    implicitWidth: row.implicitWidth + 20
    implicitHeight: row.implicitHeight + 10
    radius: height / 2
    color: NoteDetailLook.tintFill(AppTheme.colors.primary, AppTheme.dark)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        NoteGlyph {
            name: "qrc:/qt/qml/Corvella/NoteMeta/icons/person.svg"
            size: 13
            color: chip.ink
            anchors.verticalCenter: parent.verticalCenter
        }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                id: nameText
                objectName: "speakerName"
                width: Math.min(implicitWidth, chip.textRoom)
                text: chip.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: chip.ink
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "speakerRole"
                visible: chip.role !== ""
                width: Math.max(0, Math.min(implicitWidth, chip.textRoom - nameText.width))
                text: " · " + chip.role
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: NoteDetailLook.mutedInk(AppTheme.dark)
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 12
            }
        }
    }
}
