import QtQuick
import Corvella.NoteEdit
import Corvella.Theme
import Corvella.Widgets

// The row of formatting buttons under the editor; it scrolls sideways when the window is narrow. A button
// replaces the field's whole value at once and never takes the focus, so the field keeps its selection.
Flickable {
    id: toolbar

    property NoteEditController controller
    property Item field

    implicitHeight: 44
    contentWidth: row.width + 8
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    function press(index) {
        const value = controller.applyButton(index, field.text, field.selectionStart, field.selectionEnd)
        field.text = value.text
        field.select(value.selectionStart, value.selectionEnd)
    }

    Row {
        id: row
        x: 4
        height: parent.height

        Repeater {
            model: toolbar.controller ? toolbar.controller.buttons : []

            Rectangle {
                id: button
                objectName: "toolButton" + index
                required property var modelData
                required property int index
                width: 42 + 4
                height: 44
                color: "transparent"

                Rectangle {
                    x: 2
                    y: 5
                    width: 42
                    height: 34
                    radius: 8
                    color: press.pressed || hover.hovered ? AppTheme.components.listSelection : "transparent"

                    Text {
                        anchors.centerIn: parent
                        visible: button.modelData.icon === ""
                        text: button.modelData.face
                        font.pixelSize: AppTheme.labelLarge.font.pixelSize
                        font.weight: Font.Bold
                        color: NoteEditLook.toolInk(AppTheme.dark)
                    }
                    TintedIcon {
                        id: glyph
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        source: button.modelData.icon !== "" ? Qt.resolvedUrl("icons/" + button.modelData.icon + ".svg") : ""
                        sourceSize: Qt.size(40, 40)
                        color: NoteEditLook.toolInk(AppTheme.dark)
                    }
                }
                Accessible.role: Accessible.Button
                Accessible.name: modelData.tooltip
                HoverHandler { id: hover }
                TapHandler {
                    id: press
                    onTapped: toolbar.press(button.index)
                }
                ToolTipArea {
                    anchors.fill: parent
                    text: button.modelData.tooltip
                }
            }
        }
    }
}
