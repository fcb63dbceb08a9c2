import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Mac

// One permission the host program needs: its icon, name and what it is for, and at the end what stands:
// the owner's own view, "Allowed", a spinner while it is being asked for, or the button that asks.
Rectangle {
    id: row

    property string iconText: ""
    property string title: ""
    property string detail: ""
    property bool allowed: false
    property bool busy: false
    property string actionLabel: ""
    // Called when the action button is pressed; the button is disabled without one.
    property var onAction: null
    // Replaces the whole trailing part when given.
    property Component trailing: null

    readonly property int trailingKind: MacPermissionLook.trailing(trailing !== null, allowed, busy)

    implicitWidth: 360
    implicitHeight: Math.max(56, layout.implicitHeight + 24)
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: AppTheme.components.cardBorder

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 12

        Text {
            Layout.alignment: Qt.AlignVCenter
            text: row.iconText
            color: AppTheme.colors.primary
            font.pixelSize: 20
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignVCenter
            spacing: 2
            Text {
                objectName: "permissionTitle"
                Layout.fillWidth: true
                text: row.title
                color: AppTheme.colors.textPrimary
                font: AppTheme.font(14, Font.Bold)
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: row.detail !== ""
                text: row.detail
                color: AppTheme.colors.textSupporting
                font: AppTheme.font(12, Font.Normal)
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SmallPrint, text))
            }
        }
        Loader {
            objectName: "permissionTrailing"
            Layout.alignment: Qt.AlignVCenter
            sourceComponent: {
                switch (row.trailingKind) {
                case MacPermissionLook.Custom: return row.trailing
                case MacPermissionLook.Allowed: return allowedMark
                case MacPermissionLook.Busy: return busyMark
                default: return actionButton
                }
            }
        }
    }

    Component {
        id: allowedMark
        Row {
            objectName: "permissionAllowed"
            spacing: 4
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "\u2714"
                color: MacPermissionLook.allowedColor()
                font.pixelSize: 13
                Accessible.ignored: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.text("Allowed", "ခွင့်ပြုထားသည်")
                color: MacPermissionLook.allowedColor()
                font: AppTheme.font(13, Font.Bold)
            }
        }
    }
    Component {
        id: busyMark
        Spinner {
            objectName: "permissionBusy"
            width: 18
            height: 18
            color: AppTheme.colors.primary
            running: true
        }
    }
    Component {
        id: actionButton
        PillButton {
            objectName: "permissionAction"
            kind: PillStyle.Outline
            height: 32
            labelSize: 13
            text: row.actionLabel
            enabled: typeof row.onAction === "function"
            pressAction: () => { if (typeof row.onAction === "function") row.onAction() }
        }
    }
}
