import QtQuick
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// One person of the people editor: the dots of their voices, the name and role fields, and a remove button.
Row {
    id: line

    property var person
    property var editor

    spacing: 8
    height: 44

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        visible: line.editor.hasCard
        width: 30
        Repeater {
            model: line.person.dots
            delegate: Rectangle {
                required property color modelData
                width: 8
                height: 8
                radius: 4
                color: modelData
            }
        }
    }
    Rectangle {
        width: (line.width - (line.editor.hasCard ? 38 : 0) - 44 - 16) * 0.6
        height: 40
        radius: 10
        color: AppTheme.components.fieldFill
        ChromelessTextField {
            objectName: "personName"
            x: 10
            width: parent.width - 20
            anchors.verticalCenter: parent.verticalCenter
            text: line.person.name
            hintText: L10n.text("Name", "နာမည်")
            font: AppTheme.font(14, Font.Normal)
            enabled: !line.editor.saving
            onTextEdited: line.editor.setName(line.person.id, text)
        }
    }
    Rectangle {
        width: (line.width - (line.editor.hasCard ? 38 : 0) - 44 - 16) * 0.4
        height: 40
        radius: 10
        color: AppTheme.components.fieldFill
        ChromelessTextField {
            objectName: "personRole"
            x: 10
            width: parent.width - 20
            anchors.verticalCenter: parent.verticalCenter
            text: line.person.role
            hintText: L10n.text("Role", "အခန်းကဏ္ဍ")
            font: AppTheme.font(14, Font.Normal)
            enabled: !line.editor.saving
            onTextEdited: line.editor.setRole(line.person.id, text)
        }
    }
    PillButton {
        objectName: "personRemove"
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 36
        kind: PillStyle.Text
        text: "✕"
        Accessible.name: L10n.text("Remove", "ဖယ်ရှားမယ်")
        pressAction: line.editor.saving ? null : () => line.editor.removePerson(line.person.id)
    }
}
