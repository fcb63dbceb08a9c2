import QtQuick
import QtQuick.Controls
import Corvella.NoteSummary
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The note's summary now and every earlier version, newest first, each restorable after a confirmation. One
// restore runs at a time; a restore that went through closes the sheet with a toast.
Column {
    id: sheet

    property string noteId: ""
    property real availableHeight: 800
    readonly property alias controller: controller

    function restore(versionId) {
        if (controller.restoringId !== "" || !AppToast.requireOnline(sheet))
            return
        ConfirmDialog.show(sheet, {
            title: L10n.text("Restore this version?", "ဒီဗားရှင်းကို ပြန်ယူမလား။"),
            message: L10n.text("The summary you see now is kept in history, so you can switch back.",
                               "အခုမြင်နေရတဲ့ အနှစ်ချုပ်ကို မှတ်တမ်းထဲ သိမ်းထားမှာမို့ ပြန်ပြောင်းလို့ ရပါတယ်။"),
            confirmLabel: L10n.text("Restore", "ပြန်ယူမယ်"),
            cancelLabel: L10n.text("Cancel", "မလုပ်တော့ပါ"),
            tone: DialogStyle.Teal
        }).then(confirmed => {
            if (confirmed)
                controller.restore(versionId)
        })
    }

    SummaryHistoryController {
        id: controller
        noteId: sheet.noteId
        languageCode: L10n.languageCode
        onRestored: message => {
            AppToast.success(sheet, message)
            ModalSheets.close(sheet, true)
        }
        onFailed: message => AppToast.error(sheet, message)
    }

    leftPadding: 20
    rightPadding: 20
    topPadding: 10
    bottomPadding: 20
    spacing: 0

    SheetGrip {
        anchors.horizontalCenter: parent.horizontalCenter
        Rectangle { width: 36; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
    }
    Item { width: 1; height: 18 }
    Text {
        text: L10n.text("Summary history", "အနှစ်ချုပ် မှတ်တမ်း")
        font: AppTheme.titleMedium.font
        color: AppTheme.colors.textPrimary
    }
    Item { width: 1; height: 6 }
    Text {
        width: sheet.width - 40
        text: L10n.text("Restoring keeps a copy of the current version, so nothing is lost.",
                        "ပြန်ယူတဲ့အခါ လက်ရှိဗားရှင်းကိုလည်း မိတ္တူသိမ်းထားပေးလို့ ဘာမှ မပျောက်ပါဘူး။")
        wrapMode: Text.Wrap
        font: AppTheme.bodySmall.font
        color: AppTheme.colors.textSecondary
        lineHeight: 1.5
    }
    Item { width: 1; height: 16 }

    Spinner {
        visible: controller.loading
        anchors.horizontalCenter: parent.horizontalCenter
        color: AppTheme.colors.primary
    }
    Text {
        visible: !controller.loading && controller.error !== ""
        width: sheet.width - 40
        topPadding: 24
        bottomPadding: 24
        text: controller.error
        wrapMode: Text.Wrap
        font: AppTheme.bodyMedium.font
        color: AppTheme.colors.errorText
    }
    ListView {
        id: list
        objectName: "historyList"
        visible: !controller.loading && controller.error === ""
        width: sheet.width - 40
        height: Math.min(contentHeight, sheet.availableHeight * 0.85 - 160)
        clip: true
        spacing: 10
        model: controller.rows
        header: Item {
            width: list.width
            height: controller.hasVersions ? 0 : emptyText.implicitHeight + 40
            Text {
                id: emptyText
                visible: !controller.hasVersions
                y: 20
                width: parent.width
                text: L10n.text("No earlier versions yet. When you edit or re-summarize, the previous version is kept here.",
                                "အရင်ဗားရှင်း မရှိသေးပါ။ ပြင်တာ ဒါမှမဟုတ် ပြန်အနှစ်ချုပ်တာ လုပ်ရင် အရင်ဗားရှင်းကို ဒီမှာ သိမ်းထားပေးပါမယ်။")
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.textSecondary
            }
        }
        delegate: Rectangle {
            id: row
            required property var entry
            objectName: "versionRow"
            width: list.width
            height: rowColumn.implicitHeight + 28
            radius: 14
            color: row.entry.current ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08) : AppTheme.components.cardColor
            border.width: 1
            border.color: row.entry.current ? AppTheme.colors.primary : AppTheme.components.cardBorder

            Column {
                id: rowColumn
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 6
                Item {
                    width: parent.width
                    height: Math.max(tag.height, restoreButton.visible ? restoreButton.height : 0)
                    Rectangle {
                        id: tag
                        anchors.verticalCenter: parent.verticalCenter
                        width: tagText.implicitWidth + 16
                        height: tagText.implicitHeight + 6
                        radius: height / 2
                        color: row.entry.accent ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.14) : AppTheme.components.chipBackground
                        Text {
                            id: tagText
                            objectName: "versionTag"
                            anchors.centerIn: parent
                            text: row.entry.tag
                            font.pixelSize: 12
                            font.bold: true
                            color: row.entry.accent ? AppTheme.colors.primary : AppTheme.colors.textSecondary
                        }
                    }
                    PillButton {
                        id: restoreButton
                        objectName: "restoreButton"
                        visible: !row.entry.current
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        height: 44
                        leftPadding: 14
                        rightPadding: 14
                        kind: PillStyle.Outline
                        iconText: "🕘"
                        busy: controller.restoringId === row.entry.id
                        text: L10n.text("Restore", "ပြန်ယူမယ်")
                        pressAction: controller.restoringId === "" ? function() { sheet.restore(row.entry.id) } : null
                    }
                }
                Text {
                    visible: !row.entry.current
                    text: row.entry.age
                    font.pixelSize: 12
                    color: AppTheme.colors.textSecondary
                }
                Text {
                    visible: row.entry.text !== ""
                    width: parent.width
                    text: row.entry.text
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    font: AppTheme.bodySmall.font
                    color: AppTheme.colors.textPrimary
                    lineHeight: 1.5
                }
            }
        }
    }
}
