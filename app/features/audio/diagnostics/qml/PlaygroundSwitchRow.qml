import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme

// One filter switch of the playground with its help text; disabled without a change action.
RowLayout {
    id: row

    property string label: ""
    property string help: ""
    property bool checked: false
    property var changeAction: null

    spacing: 8

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: row.label
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textPrimary
        }
        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: row.help
            font.pixelSize: 11
            color: AppTheme.colors.textSecondary
        }
    }
    Switch {
        objectName: "switch"
        checked: row.checked
        enabled: typeof row.changeAction === "function"
        onToggled: row.changeAction(checked)
    }
}
