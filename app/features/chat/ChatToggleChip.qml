import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets

// One switch of the tools row: a pill with its icon and label, in the accent colour while selected, neutral
// otherwise (200 ms either way); its tap area is at least 44 high. Announced as a toggle button.
T.AbstractButton {
    id: chip

    property string label
    property url iconSource
    property bool selected: false
    property var tapAction: null
    property string semanticLabel: ""

    implicitWidth: pill.width
    implicitHeight: 44
    checkable: false
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.name: semanticLabel !== "" ? semanticLabel : label
    onClicked: if (typeof tapAction === "function") tapAction()
    Keys.onSpacePressed: clicked()

    background: Item {}
    contentItem: Item {
        Rectangle {
            id: pill
            anchors.verticalCenter: parent.verticalCenter
            width: row.implicitWidth + 24
            height: 32
            radius: height / 2
            color: chip.selected ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.14)
                                 : AppTheme.components.chipBackground
            border.width: chip.visualFocus ? 2 : 1
            border.color: chip.selected || chip.visualFocus ? AppTheme.colors.primary : AppTheme.components.cardBorder
            Behavior on color { ColorAnimation { duration: 200 } }
            Accessible.ignored: true
            Row {
                id: row
                anchors.centerIn: parent
                spacing: 6
                TintedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    sourceSize: Qt.size(32, 32)
                    source: chip.iconSource
                    color: chip.selected ? AppTheme.colors.primary : AppTheme.colors.textSecondary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.label
                    textFormat: Text.PlainText
                    color: chip.selected ? AppTheme.colors.primary : AppTheme.components.chipLabel
                    font.pixelSize: Math.round(13 * AppTheme.textScale)
                    font.weight: chip.selected ? Font.DemiBold : Font.Normal
                }
            }
        }
    }
}
