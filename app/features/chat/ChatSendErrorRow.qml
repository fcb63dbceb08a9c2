import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// Above the composer after a question failed to send: "Not sent · " and the reason (two lines at most), then
// "Retry" (a spinner while a retry or a send runs) and a close button, which is off meanwhile. Announced as
// it appears.
Rectangle {
    id: row
    objectName: "chatSendErrorRow"

    property string message
    property bool busy: false

    signal retry()
    signal closed()

    implicitHeight: Math.max(48, label.implicitHeight + 16)
    height: implicitHeight
    color: AppTheme.colors.surface
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text

    TintedIcon {
        id: icon
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        sourceSize: Qt.size(18, 18)
        source: Qt.resolvedUrl("icons/error-outline.svg")
        color: AppTheme.colors.error
    }
    Text {
        id: label
        objectName: "chatSendErrorText"
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: L10n.text("Not sent", "မပို့ရသေးပါ") + " · " + row.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: AppTheme.colors.error
        font.pixelSize: Math.round(13 * AppTheme.textScale)
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Spinner {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            visible: row.busy
            running: visible
            color: AppTheme.colors.primary
        }
        Button {
            objectName: "chatSendRetry"
            anchors.verticalCenter: parent.verticalCenter
            visible: !row.busy
            flat: true
            text: L10n.text("Retry", "ထပ်စမ်းပါ", "failed chat send")
            onClicked: row.retry()
        }
        AppBarIcon {
            objectName: "chatSendErrorClose"
            anchors.verticalCenter: parent.verticalCenter
            enabled: !row.busy
            iconSource: Qt.resolvedUrl("icons/close.svg")
            tooltip: L10n.text("Close", "ပိတ်ပါ", "failed chat send")
            tapAction: () => row.closed()
        }
    }
}
