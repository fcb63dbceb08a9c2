import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// A small pill with an icon, a text and a drop-down arrow. Highlighted (a primary border, a light primary
// tint and a primary icon) while its choice differs from the default.
Rectangle {
    id: chip

    property string iconText: ""
    property string text: ""
    property bool highlighted: false
    property bool selected: false
    property bool arrow: true
    property string tooltip: ""
    signal tapped()

    implicitWidth: content.implicitWidth + 24
    implicitHeight: 32
    radius: height / 2
    color: highlighted ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.10) : "transparent"
    border.width: 1
    border.color: highlighted ? AppTheme.colors.primary : AppTheme.colors.outline
    Accessible.role: selected ? Accessible.RadioButton : Accessible.Button
    Accessible.name: text
    Accessible.checked: selected
    activeFocusOnTab: true
    Keys.onSpacePressed: chip.tapped()
    Keys.onReturnPressed: chip.tapped()

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 6
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.iconText !== ""
            text: chip.iconText
            color: chip.highlighted ? AppTheme.colors.primary : AppTheme.colors.textSupporting
            font.pixelSize: 14
        }
        Text {
            objectName: "chipText"
            anchors.verticalCenter: parent.verticalCenter
            text: chip.text
            color: AppTheme.colors.textPrimary
            font: AppTheme.font(13, chip.selected ? Font.DemiBold : Font.Medium)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: chip.arrow
            text: "\u25BE"
            color: AppTheme.colors.textSupporting
            font.pixelSize: 12
        }
    }
    TapHandler { onTapped: chip.tapped() }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    ToolTip.visible: chip.tooltip !== "" && hover.hovered
    ToolTip.text: chip.tooltip
    ToolTip.delay: 500
}
