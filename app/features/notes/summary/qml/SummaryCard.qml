import QtQuick
import QtQuick.Controls
import Corvella.NoteSummary
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The note's summary: shown as Markdown and corrected in place, written again by the backend (optionally
// translated), with its history. While a regeneration runs, for this note anywhere in the app, the body
// says so.
Rectangle {
    id: card

    property var note
    readonly property alias controller: controller
    readonly property bool dark: AppTheme.dark

    function openHistory() {
        ModalSheets.showAppModalSheet(card, historySheet, {
            isScrollControlled: true,
            properties: { noteId: controller.note ? controller.note.id : "" }
        })
    }
    function resummarize(source, translate) {
        if (controller.regenerating || !AppToast.requireOnline(card))
            return
        controller.resummarize(source, translate)
    }
    function generateFirst() {
        if (AppToast.requireOnline(card))
            controller.generate("")
    }

    SummaryCardController {
        id: controller
        note: card.note
        languageCode: L10n.languageCode
        onConfirmDiscardRequested: ConfirmDialog.show(card, {
            title: L10n.text("Discard this change?", "ဒီပြင်ဆင်ချက်ကို မသိမ်းဘဲ ထားခဲ့မလား။"),
            confirmLabel: L10n.text("Discard", "မသိမ်းတော့ဘူး", "summary card"),
            cancelLabel: L10n.text("Keep editing", "ဆက်ပြင်မယ်"),
            isDestructive: true,
            tone: DialogStyle.Teal
        }).then(discard => controller.answerDiscard(discard))
        onLengthSheetRequested: (startingLanguage, edited) => {
            ModalSheets.showAppModalSheet(card, lengthSheet, {
                backgroundColor: AppTheme.colors.surface,
                properties: { startingLanguage: startingLanguage, edited: edited }
            }).then(result => {
                if (result && result.language !== undefined)
                    controller.generate(result.language)
            })
        }
        onSaveFinished: saved => { if (editorLoader.item) editorLoader.item.finishSubmit(saved) }
        // After the editor has closed, so the message follows the line, not the field.
        onToast: (kind, message) => Qt.callLater(() => {
            if (kind === "error")
                AppToast.error(card, message)
            else
                AppToast.success(card, message)
        })
        onVocabularyCaptured: (message, subtitle, captureId) => Qt.callLater(() => {
            AppToast.showUndoSnackBar(card, message, L10n.text("Undo", "ပြန်ယူမယ်"),
                                      () => controller.undoCapture(captureId), subtitle)
        })
    }

    Component { id: lengthSheet; SummaryLengthSheet {} }
    Component { id: historySheet; SummaryHistorySheet {} }

    implicitHeight: column.implicitHeight
    radius: 14
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.cardBorder

    Column {
        id: column
        width: parent.width

        Item {
            id: header
            width: parent.width
            height: 48

            Row {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Text { text: "✦"; color: AppTheme.colors.primary; font.pixelSize: 16; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    id: titleText
                    width: Math.min(implicitWidth, 140)
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.text("Summary", "အနှစ်ချုပ်")
                    elide: Text.ElideRight
                    font: AppTheme.titleSmall.font
                    color: AppTheme.colors.textPrimary
                }
                Rectangle {
                    objectName: "translatedTag"
                    visible: controller.isTranslated
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, Math.min(translatedText.implicitWidth + 16,
                                                header.width - headerActions.width - titleText.width - 60))
                    height: 24
                    radius: 12
                    color: AppTheme.components.chipBackground
                    Text {
                        id: translatedText
                        anchors.centerIn: parent
                        width: parent.width - 16
                        text: controller.translatedText
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: AppTheme.colors.textSecondary
                    }
                }
            }

            Row {
                id: headerActions
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0

                PillTapTarget {
                    objectName: "editedPill"
                    visible: controller.edited
                    anchors.verticalCenter: parent.verticalCenter
                    accessibleLabel: L10n.text("Summary history", "အနှစ်ချုပ် မှတ်တမ်း")
                    tapAction: function() { card.openHistory() }
                    Rectangle {
                        implicitWidth: editedText.implicitWidth + 16
                        implicitHeight: 24
                        radius: 12
                        color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.14)
                        Text {
                            id: editedText
                            anchors.centerIn: parent
                            text: L10n.text("Edited", "ပြင်ပြီး")
                            font.pixelSize: 12
                            font.bold: true
                            color: AppTheme.colors.primary
                        }
                    }
                }
                ToolButton {
                    objectName: "mapButton"
                    visible: controller.hasMap
                    enabled: !controller.regenerating
                    text: "🌳 " + L10n.text("Map", "မြေပုံ")
                    ToolTip.visible: hovered
                    ToolTip.text: L10n.text("See the topics and what came out of them as a map",
                                            "ခေါင်းစဉ်တွေနဲ့ ထွက်လာတဲ့အချက်တွေကို မြေပုံအဖြစ် ကြည့်မယ်")
                    onClicked: controller.openMap(card)
                }
                ToolButton {
                    objectName: "historyButton"
                    visible: controller.hasHistory && controller.hasSummary
                    enabled: !controller.regenerating
                    text: "🕘"
                    ToolTip.visible: hovered
                    ToolTip.text: L10n.text("Summary history", "အနှစ်ချုပ် မှတ်တမ်း")
                    onClicked: card.openHistory()
                }
                Item {
                    visible: controller.hasSummary
                    width: 48
                    height: 48
                    Spinner {
                        visible: controller.regenerating
                        anchors.centerIn: parent
                        width: 18
                        height: 18
                        color: AppTheme.colors.primary
                    }
                    ToolButton {
                        objectName: "resummarizeIcon"
                        visible: !controller.regenerating
                        anchors.centerIn: parent
                        text: "↻"
                        ToolTip.visible: hovered
                        ToolTip.text: L10n.text("Re-summarize", "ပြန်အနှစ်ချုပ်မယ်")
                        onClicked: card.resummarize("icon", false)
                    }
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: AppTheme.components.divider }

        Column {
            id: body
            x: 16
            width: parent.width - 32
            topPadding: 16
            bottomPadding: 16
            spacing: 0

            // Regenerating, whatever the summary.
            Column {
                objectName: "generatingState"
                visible: controller.regenerating
                width: parent.width
                spacing: 6
                Accessible.role: Accessible.AlertMessage
                Row {
                    spacing: 8
                    Spinner { width: 16; height: 16; color: AppTheme.colors.primary; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: L10n.text("Generating summary…", "အနှစ်ချုပ် ထုတ်နေပါတယ်…")
                        font: AppTheme.bodyMedium.font
                        color: AppTheme.colors.textPrimary
                    }
                }
                Text {
                    width: parent.width
                    text: L10n.text("This takes up to half a minute. You can leave this page.",
                                    "စက္ကန့် ၃၀ လောက် ကြာနိုင်ပါတယ်။ ဒီစာမျက်နှာကနေ ထွက်လို့ရပါတယ်။")
                    wrapMode: Text.Wrap
                    font: AppTheme.bodySmall.font
                    color: AppTheme.colors.textSecondary
                }
            }

            // The summary, or its editor.
            Column {
                visible: !controller.regenerating && controller.hasSummary
                width: parent.width
                spacing: 0

                Loader {
                    id: editorLoader
                    active: controller.editing
                    width: parent.width
                    sourceComponent: InlineTextEditor {
                        width: editorLoader.width
                        text: controller.summaryText
                        multiline: true
                        submitAction: function(text) { controller.saveSummary(text) }
                        cancelAction: function() { controller.closeEditor() }
                        dirtyAction: function(dirty) { controller.markDirty(dirty) }
                    }
                }
                MarkdownViewer {
                    objectName: "summaryText"
                    visible: !controller.editing
                    width: parent.width
                    markdown: controller.summaryText
                    TapHandler { onTapped: controller.openEditor() }
                }
                Item { width: 1; height: 10; visible: hint.visible }
                Rectangle {
                    id: hint
                    objectName: "editHint"
                    visible: controller.showHint
                    width: parent.width
                    height: 40
                    radius: 10
                    color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.08)
                    Text {
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 60
                        text: "✎  " + L10n.text("Tap any line to fix a word", "စာကြောင်းတစ်ကြောင်းကို တို့ပြီး စာလုံး ပြင်လို့ရပါတယ်")
                        elide: Text.ElideRight
                        font: AppTheme.bodySmall.font
                        color: AppTheme.colors.textPrimary
                    }
                    ToolButton {
                        objectName: "dismissHint"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: "✕"
                        ToolTip.visible: hovered
                        ToolTip.text: L10n.text("Close", "ပိတ်မယ်", "summary card")
                        onClicked: controller.dismissHint()
                    }
                }
                Item { width: 1; height: 8 }
                Flow {
                    width: parent.width
                    spacing: 8
                    PillTapTarget {
                        objectName: "translateKnob"
                        tapAction: function() { card.resummarize("translate", true) }
                        accessibleLabel: L10n.text("Translate", "ဘာသာပြန်မယ်", "summary card")
                        Rectangle {
                            implicitWidth: knobText.implicitWidth + 24
                            implicitHeight: 30
                            radius: 15
                            color: "transparent"
                            border.width: 1
                            border.color: AppTheme.components.cardBorder
                            Text {
                                id: knobText
                                anchors.centerIn: parent
                                text: L10n.text("Translate", "ဘာသာပြန်မယ်", "summary card")
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: AppTheme.colors.textPrimary
                            }
                        }
                    }
                    PillTapTarget {
                        objectName: "minutesKnob"
                        visible: controller.canShareMinutes
                        tapAction: function() { controller.shareAsMinutes(card) }
                        accessibleLabel: L10n.text("Share as minutes", "အစည်းအဝေးမှတ်တမ်းအဖြစ် မျှဝေမယ်")
                        Rectangle {
                            implicitWidth: minutesText.implicitWidth + 24
                            implicitHeight: 30
                            radius: 15
                            color: "transparent"
                            border.width: 1
                            border.color: AppTheme.components.cardBorder
                            Text {
                                id: minutesText
                                anchors.centerIn: parent
                                text: "▤  " + L10n.text("Share as minutes", "အစည်းအဝေးမှတ်တမ်းအဖြစ် မျှဝေမယ်")
                                font.pixelSize: 13
                                font.weight: Font.DemiBold
                                color: AppTheme.colors.textPrimary
                            }
                        }
                    }
                }
            }

            // No summary yet.
            Column {
                objectName: "emptyState"
                visible: !controller.regenerating && !controller.hasSummary
                width: parent.width
                spacing: 12
                Text {
                    width: parent.width
                    text: L10n.text("No summary yet for this note.", "ဒီမှတ်စုအတွက် အနှစ်ချုပ် မရှိသေးပါဘူး။")
                    wrapMode: Text.Wrap
                    font: AppTheme.bodyMedium.font
                    color: AppTheme.colors.textSecondary
                }
                PillButton {
                    objectName: "generateButton"
                    height: 44
                    kind: PillStyle.Outline
                    iconText: "✦"
                    text: L10n.text("Generate summary", "အနှစ်ချုပ် ထုတ်မယ်")
                    pressAction: function() { card.generateFirst() }
                }
            }
        }
    }
}
