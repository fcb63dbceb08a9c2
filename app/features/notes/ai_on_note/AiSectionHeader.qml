import QtQuick
import Corvella.NoteDetail
import Corvella.NoteAiColumn
import Corvella.Theme

// A caption over the AI entries: a sparkle, the label, the count when given, and a hairline to the end.
Item {
    id: root

    property string label: ""
    property int count: -1
    readonly property bool dark: AppTheme.dark

    implicitHeight: 28

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        AiIcon {
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/qt/qml/Corvella/NoteAiColumn/icons/sparkle.svg"
            size: 14
            color: AppTheme.colors.primary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font: AppTheme.labelMedium.font
            color: NoteDetailLook.mutedInk(root.dark)
        }
        Text {
            objectName: "sectionCount"
            visible: root.count >= 0
            anchors.verticalCenter: parent.verticalCenter
            text: root.count
            textFormat: Text.PlainText
            font: AppTheme.labelSmall.font
            color: NoteDetailLook.mutedInk(root.dark)
        }
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: row.width + 8
        width: Math.max(0, parent.width - x)
        height: 1
        color: AppTheme.components.cardBorder
    }
}
