import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Dictation

// One take of the history: its time, app, output tag and length, and the body of its kind. The actions fade
// in while the pointer is over the row; a click on a written row copies it.
Rectangle {
    id: row

    required property string entryId
    required property string kind
    required property string time
    required property string app
    required property string tag
    required property string length
    required property string text
    required property string message
    required property string icon
    property DictationHistoryModel historyModel: null
    // A retry started from this row keeps its button off for as long as the row lives.
    property bool busy: false
    readonly property bool hovered: hover.hovered
    readonly property bool written: kind === "written"
    signal editRequested(string entryId, string text)
    signal saveAsNoteRequested(string entryId)

    objectName: "historyRow"
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: DictationLook.stripBackground(AppTheme.dark)
    border.width: 1
    border.color: row.hovered && row.written ? DictationLook.teal() : DictationLook.stripBorder(AppTheme.dark)
    Behavior on border.color { ColorAnimation { duration: 120 } }

    HoverHandler { id: hover }
    TapHandler {
        enabled: row.written
        onTapped: row.historyModel.copy(row.entryId)
    }

    Column {
        id: column
        x: 14
        y: 12
        width: row.width - 28
        spacing: 4

        Item {
            width: parent.width
            height: 32
            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Text {
                    objectName: "rowTime"
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.time
                    font: AppTheme.font(13, Font.DemiBold)
                    color: AppTheme.colors.textSupporting
                }
                Rectangle {
                    visible: row.app !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: appName.implicitWidth + 14
                    height: 20
                    radius: 10
                    color: "transparent"
                    border.width: 1
                    border.color: DictationLook.stripBorder(AppTheme.dark)
                    Text {
                        id: appName
                        objectName: "rowApp"
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: row.app
                        font: AppTheme.font(11, Font.DemiBold)
                        color: AppTheme.colors.textSupporting
                    }
                }
                Text {
                    visible: row.tag !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.tag
                    font: AppTheme.font(12, Font.Bold)
                    color: AppTheme.colors.accentText
                }
                Text {
                    objectName: "rowLength"
                    visible: row.length !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.length
                    font.family: AppTheme.font(12).family
                    font.pixelSize: 12
                    color: AppTheme.colors.textSupporting
                }
            }
            Row {
                objectName: "rowActions"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                opacity: row.hovered ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 120 } }
                AppBarIcon {
                    objectName: "rowCopy"
                    visible: row.written
                    iconSource: Qt.resolvedUrl("icons/copy.svg")
                    tooltip: L10n.text("Copy", "ကူးမယ်")
                    tapAction: () => row.historyModel.copy(row.entryId)
                }
                AppBarIcon {
                    objectName: "rowEdit"
                    visible: row.written
                    iconSource: Qt.resolvedUrl("icons/pencil.svg")
                    tooltip: L10n.text("Edit", "ပြင်မယ်", "dictation row")
                    tapAction: () => row.editRequested(row.entryId, row.text)
                }
                AppBarIcon {
                    objectName: "rowSaveAsNote"
                    visible: row.written
                    iconSource: Qt.resolvedUrl("icons/note-add.svg")
                    tooltip: L10n.text("Save as note", "မှတ်စုအဖြစ် သိမ်းမယ်")
                    tapAction: () => row.saveAsNoteRequested(row.entryId)
                }
                AppBarIcon {
                    objectName: "rowDelete"
                    iconSource: Qt.resolvedUrl("icons/delete-outline.svg")
                    tooltip: L10n.text("Delete", "ဖျက်မယ်")
                    tapAction: () => row.historyModel.remove(row.entryId)
                }
            }
        }

        TextEdit {
            objectName: "rowText"
            visible: row.written
            width: parent.width
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            text: row.text
            font: AppTheme.font(15)
            color: AppTheme.colors.textPrimary
            selectionColor: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.3)
            selectedTextColor: color
        }
        Row {
            visible: !row.written
            width: parent.width
            spacing: 8
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                source: Qt.resolvedUrl(row.icon === "micOff" ? "icons/microphone-slash.svg"
                                       : row.icon === "farVoice" ? "icons/head-thinking.svg"
                                       : row.icon === "ear" ? "icons/headphones.svg" : "icons/error-outline.svg")
                color: DictationLook.notHeardInk(AppTheme.dark)
            }
            Text {
                objectName: "rowMessage"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 26
                wrapMode: Text.Wrap
                text: row.message
                font: AppTheme.font(14)
                color: DictationLook.notHeardInk(AppTheme.dark)
                lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
            }
        }
        PillButton {
            objectName: "rowRetry"
            visible: row.kind === "failed"
            height: 36
            kind: PillStyle.Secondary
            text: L10n.text("Try again", "ထပ်ကြိုးစားမယ်", "dictation history")
            pressAction: row.busy ? null : () => {
                row.busy = true
                row.historyModel.retry(row.entryId)
            }
        }
    }
}
