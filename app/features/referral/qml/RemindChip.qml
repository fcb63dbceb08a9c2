import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets
import Corvella.Referral

// A chip of the remind panel: filled with the app's brand colour and a white bold label, or plain with the
// share icon for any other app.
T.AbstractButton {
    id: chip

    property string label: ""
    property color brand: "transparent"
    property var tapAction: null
    readonly property bool filled: brand.a > 0

    enabled: typeof tapAction === "function"
    implicitHeight: 34
    implicitWidth: row.implicitWidth + 28
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    onClicked: if (typeof tapAction === "function") tapAction(chip)

    background: Rectangle {
        radius: height / 2
        color: chip.filled ? chip.brand : AppTheme.components.chipBackground
        border.width: chip.filled ? 0 : 1
        border.color: AppTheme.components.cardBorder
        opacity: chip.hovered ? 0.88 : 1
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            TintedIcon {
                visible: !chip.filled
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                source: Qt.resolvedUrl("icons/share.svg")
                color: AppTheme.components.chipLabel
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.label
                font: AppTheme.font(13, Font.Bold)
                color: chip.filled ? RewardsLook.heroText() : AppTheme.components.chipLabel
            }
        }
    }
}
