import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Notes
import Corvella.L10n
import Corvella.NoteSummarize

// The card that offers a summary of a simple note, or its Summary when it has one. Disabled while busy.
Rectangle {
    id: card

    property bool busy: false
    property string title: ""
    property var tapAction: null
    readonly property bool dark: AppTheme.dark

    implicitHeight: Math.max(64, column.implicitHeight + 28)
    radius: 14
    color: SummarizeLook.promptFill(dark)
    border.width: 1
    border.color: SummarizeLook.promptBorder(dark)
    opacity: tap.pressed ? 0.85 : 1

    Accessible.role: Accessible.Button
    Accessible.name: title

    Item {
        id: leading
        x: 16
        width: 22
        height: 22
        anchors.verticalCenter: parent.verticalCenter
        Spinner {
            visible: card.busy
            running: card.busy
            anchors.centerIn: parent
            width: 20
            height: 20
            strokeWidth: 2
            color: AppTheme.colors.primary
        }
        NoteGlyph {
            visible: !card.busy
            name: "sparkle"
            size: 22
            color: SummarizeLook.promptInk(card.dark)
        }
    }

    Column {
        id: column
        x: 52
        width: card.width - 52 - (arrow.visible ? 40 : 16)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            objectName: "promptTitle"
            width: parent.width
            text: card.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: AppTheme.titleSmall.font.family
            font.pixelSize: AppTheme.titleSmall.font.pixelSize
            font.bold: true
            color: SummarizeLook.promptInk(card.dark)
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.ResultTitle, text)
        }
        Text {
            width: parent.width
            text: L10n.text("Get topics, key points & Ask AI", "ခေါင်းစဉ်တွေ၊ အဓိကအချက်တွေရပြီး AI ကိုပါ မေးလို့ရမယ်")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.bodySmall.font
            color: SummarizeLook.mutedInk(card.dark)
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.ResultCaption, text)
        }
    }

    Text {
        id: arrow
        visible: !card.busy
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: "\u2192"
        font.pixelSize: 18
        color: SummarizeLook.promptInk(card.dark)
    }

    MouseArea {
        id: tap
        objectName: "promptTap"
        anchors.fill: parent
        enabled: !card.busy
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (typeof card.tapAction === "function") card.tapAction()
    }
}
