import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets
import Corvella.Chat

// One next step under a draft: a pill with its icon (a progress circle while busy) and label.
T.AbstractButton {
    id: chip

    // id, icon, label, primary, busy, enabled
    property var step: ({})
    readonly property bool primary: step.primary === true
    readonly property bool busy: step.busy === true
    readonly property bool acts: step.enabled !== false && !busy
    signal tapped()

    implicitWidth: row.implicitWidth + 28
    implicitHeight: 44
    hoverEnabled: acts
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    onClicked: if (acts) chip.tapped()

    background: Item {
        Rectangle {
            anchors.centerIn: parent
            width: parent.width
            height: 34
            radius: 17
            color: chip.primary ? AppTheme.colors.primary
                                : (chip.hovered ? AppTheme.components.chipBackground : "transparent")
            border.width: chip.primary ? 0 : 1
            border.color: AppTheme.components.divider
        }
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Item {
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                TintedIcon {
                    anchors.fill: parent
                    visible: !chip.busy
                    source: chip.step.icon ? Qt.resolvedUrl("icons/" + chip.step.icon + ".svg") : ""
                    color: chip.primary ? AppTheme.colors.onPrimary : AppTheme.colors.primary
                }
                Spinner {
                    anchors.fill: parent
                    visible: chip.busy
                    running: chip.busy
                    color: chip.primary ? AppTheme.colors.onPrimary : AppTheme.colors.primary
                }
            }
            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: chip.step.label || ""
                textFormat: Text.PlainText
                color: chip.primary ? AppTheme.colors.onPrimary : AppTheme.colors.onSurface
                font.pixelSize: Math.round(13 * AppTheme.textScale)
                font.weight: Font.Medium
            }
        }
    }
}
