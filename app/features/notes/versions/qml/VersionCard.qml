import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// One earlier version: its style (or "Earlier version"), when it was kept, the start of its text, and
// "Restore", or a ring while this version is being restored.
Rectangle {
    id: card
    objectName: "versionCard"

    property var version: ({})
    property bool restoring: false
    property bool restoreEnabled: true
    property var restoreAction: null

    implicitHeight: content.height + 24
    radius: 12
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.cardBorder

    Column {
        id: content
        x: 14
        y: 12
        width: trailing.x - x - 10
        spacing: 2
        Text {
            width: parent.width
            text: card.version.title
            maximumLineCount: 1
            elide: Text.ElideRight
            font: AppTheme.font(14, Font.DemiBold)
            color: AppTheme.colors.textPrimary
        }
        Text {
            width: parent.width
            text: card.version.when
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textSecondary
        }
        Text {
            width: parent.width
            visible: card.version.text !== ""
            text: card.version.text
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.textSecondary
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(restore.implicitWidth, 44)
        height: 44
        Spinner {
            anchors.centerIn: parent
            visible: card.restoring
            width: 18
            height: 18
            color: AppTheme.colors.primary
        }
        Button {
            id: restore
            objectName: "restoreButton"
            anchors.centerIn: parent
            visible: !card.restoring
            flat: true
            enabled: card.restoreEnabled
            text: L10n.text("Restore", "ပြန်ယူမယ်")
            font.capitalization: Font.MixedCase
            onClicked: if (typeof card.restoreAction === "function") card.restoreAction()
        }
    }
}
