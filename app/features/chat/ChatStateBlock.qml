import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// Fills a conversation that cannot show: a crossed-out cloud for a failure of the network kind, else the
// error icon; the title when given, the message, "Retry" (filled) when there is a retry, and a second action
// when both its label and its action are given: filled without a retry, else a text button under it.
Flickable {
    id: block

    property bool networkFailure: false
    property string title
    property string message
    property var retry: null
    property var secondAction: null
    property string secondLabel
    readonly property bool hasRetry: typeof retry === "function"
    readonly property bool hasSecond: typeof secondAction === "function" && secondLabel !== ""

    objectName: "chatStateBlock"
    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 48)
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.max(24, (block.height - implicitHeight) / 2)
        width: Math.min(block.width - 48, 420)
        spacing: 12

        TintedIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            sourceSize: Qt.size(40, 40)
            source: Qt.resolvedUrl(block.networkFailure ? "icons/cloud-off.svg" : "icons/error-outline.svg")
            color: block.networkFailure ? AppTheme.colors.textSecondary : AppTheme.colors.error
        }
        Text {
            objectName: "chatStateTitle"
            width: parent.width
            visible: block.title !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: block.title
            color: AppTheme.colors.onSurface
            font.pixelSize: Math.round(16 * AppTheme.textScale)
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "chatStateMessage"
            width: parent.width
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: block.message
            color: AppTheme.colors.textSupporting
            font.pixelSize: Math.round(14 * AppTheme.textScale)
        }
        Button {
            objectName: "chatStateRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: block.hasRetry
            highlighted: true
            icon.source: Qt.resolvedUrl("icons/refresh.svg")
            text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "chat state")
            onClicked: block.retry()
        }
        Button {
            objectName: "chatStateSecond"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: block.hasSecond
            highlighted: !block.hasRetry
            flat: block.hasRetry
            text: block.secondLabel
            onClicked: block.secondAction()
        }
    }
}
