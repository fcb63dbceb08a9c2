import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// One kind of notification with its switch. A blocked row (notifications off on this computer) is shown
// at half opacity and a tap anywhere on it asks for the permission instead of changing the choice.
Item {
    id: row

    property var pref: ({})
    property bool divider: false
    signal toggled(bool on)
    signal blockedTap()

    objectName: "pref_" + (pref.column || "")
    implicitHeight: Math.max(64, texts.implicitHeight + 24)

    Rectangle {
        visible: row.divider
        x: 70
        width: parent.width - 70
        height: 1
        color: AppTheme.colors.outline
    }

    Item {
        anchors.fill: parent
        opacity: row.pref.blocked ? 0.5 : 1

        TintedIcon {
            id: icon
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            source: row.pref.icon ? Qt.resolvedUrl("icons/" + row.pref.icon + ".svg") : ""
            color: AppTheme.colors.primary
        }
        Column {
            id: texts
            anchors.left: parent.left
            anchors.leftMargin: 70
            anchors.right: toggle.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                width: parent.width
                text: row.pref.title || ""
                wrapMode: Text.Wrap
                font: AppTheme.bodyLarge.font
                color: AppTheme.colors.textPrimary
            }
            Text {
                width: parent.width
                text: row.pref.subtitle || ""
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.textSecondary
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }
        }
        Switch {
            id: toggle
            objectName: "switch_" + (row.pref.column || "")
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            checked: row.pref.on === true
            enabled: !row.pref.blocked
            Accessible.name: row.pref.title || ""
            onToggled: {
                row.toggled(checked)
                // The switch shows what the page holds: a change the page refuses puts it back.
                checked = Qt.binding(() => row.pref.on === true)
            }
        }
    }

    TapHandler {
        enabled: row.pref.blocked === true
        onTapped: row.blockedTap()
    }
}
