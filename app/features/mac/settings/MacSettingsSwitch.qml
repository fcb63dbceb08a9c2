import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n

// A row with a title, a line under it and a switch. The switch shows `value` only: a change goes to
// `toggleAction`, and the switch moves when the owner's value does. Without an action it is disabled.
Item {
    id: row

    property string title: ""
    property string subtitle: ""
    property bool value: false
    property var toggleAction: null

    implicitHeight: Math.max(56, layout.implicitHeight + 24)
    width: parent ? parent.width : implicitWidth

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 2
            Text {
                objectName: "switchTitle"
                Layout.fillWidth: true
                text: row.title
                color: AppTheme.colors.textPrimary
                font: AppTheme.font(15, Font.DemiBold)
                wrapMode: Text.Wrap
            }
            Text {
                Layout.fillWidth: true
                visible: row.subtitle !== ""
                text: row.subtitle
                color: AppTheme.colors.textSupporting
                font: AppTheme.font(13)
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SmallPrint, text))
            }
        }
        Switch {
            id: toggle
            objectName: "settingSwitch"
            Accessible.name: row.title
            enabled: typeof row.toggleAction === "function"
            checked: row.value
            onToggled: {
                const wanted = checked
                // Back to the host's value until its next answer says otherwise.
                checked = Qt.binding(() => row.value)
                if (typeof row.toggleAction === "function")
                    row.toggleAction(wanted)
            }
        }
    }
}
