import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat

// The actions under a finished answer: the web sources pill when it used any, Copy, Save as note, Share when
// given, Save as PDF, and on the right the two thumbs when a rating action is given (never for an answer kept
// only on this device). The thumb matching the shown rating is drawn filled.
Item {
    id: root

    // A message as ChatViews reads it: id, content, sources.
    property var message: ({})
    // 1, -1, or null for none: the screen's local value when it changed one.
    property var feedback: null
    // (message, value) => …; null hides the thumbs.
    property var rate: null
    property var copy: null
    property var share: null
    property var saveAsNote: null
    // (button, content) => …: "Save as PDF".
    property var savePdf: null

    readonly property var sources: message && message.sources ? message.sources : []
    readonly property bool rated: typeof rate === "function"

    // On a narrow column the thumbs move under the other actions rather than over them.
    readonly property bool thumbsBelow: rated && leading.implicitWidth + thumbs.implicitWidth + 8 > width

    objectName: "messageActionRow"
    implicitHeight: thumbsBelow ? 88 : 44
    implicitWidth: leading.implicitWidth + (rated ? thumbs.implicitWidth + 8 : 0)

    Row {
        id: leading
        height: 44

        PillTapTarget {
            objectName: "messageSourcesPill"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.sources.length > 0
            accessibleLabel: countText.text
            tapAction: () => ChatSheets.showSourcesSheet(root, root.sources)
            Rectangle {
                implicitWidth: pillRow.implicitWidth + 20
                implicitHeight: 28
                width: implicitWidth
                height: implicitHeight
                radius: height / 2
                color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)
                Row {
                    id: pillRow
                    anchors.centerIn: parent
                    spacing: 4
                    TintedIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 14
                        sourceSize: Qt.size(28, 28)
                        source: Qt.resolvedUrl("icons/globe.svg")
                        color: AppTheme.colors.primary
                    }
                    Text {
                        id: countText
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.languageCode !== "" ? ChatViews.sourcesPillText(root.sources.length) : ""
                        color: AppTheme.colors.primary
                        font.pixelSize: Math.round(12 * AppTheme.textScale)
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
        MessageActionButton {
            objectName: "messageCopy"
            iconSource: Qt.resolvedUrl("icons/copy.svg")
            label: L10n.text("Copy", "ကူးမယ်")
            tapAction: () => { if (typeof root.copy === "function") root.copy(root.message.content) }
        }
        MessageActionButton {
            objectName: "messageSaveNote"
            iconSource: Qt.resolvedUrl("icons/note-add.svg")
            label: L10n.text("Save as note", "မှတ်စုအဖြစ် သိမ်းမယ်")
            tapAction: () => { if (typeof root.saveAsNote === "function") root.saveAsNote(root.message.content) }
        }
        MessageActionButton {
            objectName: "messageShare"
            visible: typeof root.share === "function"
            iconSource: Qt.resolvedUrl("icons/share.svg")
            label: L10n.text("Share", "မျှဝေမယ်", "chat answer")
            tapAction: () => root.share(root.message.content)
        }
        MessageActionButton {
            id: pdfButton
            objectName: "messagePdf"
            iconSource: Qt.resolvedUrl("icons/pdf.svg")
            label: L10n.text("Save as PDF", "PDF အဖြစ် သိမ်းမယ်")
            tapAction: () => { if (typeof root.savePdf === "function") root.savePdf(pdfButton, root.message.content) }
        }
    }

    Row {
        id: thumbs
        anchors.right: parent.right
        y: root.thumbsBelow ? 44 : 0
        height: 44
        visible: root.rated
        MessageActionButton {
            objectName: "messageThumbUp"
            iconSource: Qt.resolvedUrl(root.feedback === 1 ? "icons/thumb-up-filled.svg" : "icons/thumb-up.svg")
            iconColor: root.feedback === 1 ? AppTheme.colors.primary : AppTheme.colors.textSecondary
            label: L10n.text("Good answer", "အဖြေကောင်းပါတယ်")
            tapAction: () => root.rate(root.message, 1)
        }
        MessageActionButton {
            objectName: "messageThumbDown"
            iconSource: Qt.resolvedUrl(root.feedback === -1 ? "icons/thumb-down-filled.svg" : "icons/thumb-down.svg")
            iconColor: root.feedback === -1 ? AppTheme.colors.textPrimary : AppTheme.colors.textSecondary
            label: L10n.text("Not helpful", "အထောက်အကူ မဖြစ်ပါ")
            tapAction: () => root.rate(root.message, -1)
        }
    }
}
