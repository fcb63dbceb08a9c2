import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// One passkey: a key in a disc, its name and dates, and its delete button (a spinner while it is being
// removed).
Item {
    id: row

    property var passkey: ({})
    property bool removingHere: false
    property bool removing: false
    signal removeRequested()

    objectName: "passkey_" + (passkey.id || "")
    implicitHeight: Math.max(64, texts.implicitHeight + 24)

    Rectangle {
        id: disc
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 20
        color: AppTheme.colors.surfaceContainerHighest
        TintedIcon {
            anchors.centerIn: parent
            width: 20
            height: 20
            source: Qt.resolvedUrl("icons/key.svg")
            color: AppTheme.colors.accentText
        }
    }
    Column {
        id: texts
        anchors.left: disc.right
        anchors.leftMargin: 14
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Text {
            objectName: "passkeyTitle"
            width: parent.width
            wrapMode: Text.Wrap
            text: row.passkey.title || ""
            font.pixelSize: AppTheme.bodyLarge.font.pixelSize
            font.bold: true
            color: AppTheme.colors.textPrimary
        }
        Text {
            objectName: "passkeySubtitle"
            width: parent.width
            wrapMode: Text.Wrap
            text: row.passkey.subtitle || ""
            font: AppTheme.bodySmall.font
            color: AppTheme.colors.textSecondary
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        Spinner {
            objectName: "passkeySpinner"
            visible: row.removingHere
            anchors.centerIn: parent
            width: 20
            height: 20
            color: AppTheme.colors.accentText
        }
        AppBarIcon {
            objectName: "passkeyDelete"
            visible: !row.removingHere
            anchors.centerIn: parent
            enabled: !row.removing
            iconSource: Qt.resolvedUrl("icons/delete-outline.svg")
            tooltip: L10n.text("Remove passkey", "Passkey ဖယ်ရှားမယ်")
            tapAction: () => row.removeRequested()
        }
    }
}
