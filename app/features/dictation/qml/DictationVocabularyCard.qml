import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.Dictation
import Corvella.WindowVisibility

// The vocabulary card of the dictation page: the count, a field to add a term, the first twelve learned and
// added terms, and the way to the whole list.
Rectangle {
    id: card

    readonly property alias cardModel: vocabulary

    objectName: "dictationVocabulary"
    width: parent ? parent.width : implicitWidth
    implicitHeight: column.implicitHeight + 36
    radius: 14
    color: DictationLook.stripBackground(AppTheme.dark)
    border.width: 1
    border.color: DictationLook.stripBorder(AppTheme.dark)

    DictationVocabularyCardModel {
        id: vocabulary
        onAddedTerm: message => {
            field.text = ""
            AppToast.success(card, message)
        }
    }

    Column {
        id: column
        x: 18
        y: 18
        width: card.width - 36
        spacing: 0

        Item {
            width: parent.width
            height: 24
            TintedIcon {
                id: spell
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                source: Qt.resolvedUrl("icons/text.svg")
                color: DictationLook.teal()
            }
            Text {
                anchors.left: spell.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.text("Vocabulary", "ဝေါဟာရ")
                font: AppTheme.font(15, Font.Bold)
                color: AppTheme.colors.onSurface
            }
            Text {
                objectName: "vocabularyCount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: vocabulary.countText
                font: AppTheme.font(13, Font.DemiBold)
                color: AppTheme.colors.textSupporting
            }
        }
        Item { width: 1; height: 6 }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: L10n.text("Names and terms Corvella should get right, in every dictation and recording.",
                            "အသံစာနဲ့ အသံဖိုင်တိုင်းမှာ Corvella မှန်မှန် ရေးပေးရမယ့် နာမည်နဲ့ ဝေါဟာရများ။")
            font: AppTheme.font(13)
            color: AppTheme.colors.textSupporting
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
        Item { width: 1; height: 14 }
        Item {
            width: parent.width
            height: 40
            Rectangle {
                anchors.left: parent.left
                anchors.right: add.left
                anchors.rightMargin: 8
                height: 40
                radius: 10
                color: AppTheme.components.fieldFill
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder
                opacity: field.enabled ? 1 : 0.6
                ChromelessTextField {
                    id: field
                    objectName: "vocabularyField"
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    enabled: !vocabulary.deviceCopy
                    hintText: L10n.text("Add a name, place or brand", "နာမည်၊ နေရာ ဒါမှမဟုတ် အမှတ်တံဆိပ် ထည့်ပါ")
                    hintColor: AppTheme.components.fieldHint
                    font: AppTheme.font(14)
                    onAccepted: vocabulary.submit(text)
                }
            }
            PillButton {
                id: add
                objectName: "vocabularyAdd"
                anchors.right: parent.right
                height: 40
                text: L10n.text("Add", "ထည့်မယ်", "vocabulary")
                busy: vocabulary.busy
                pressAction: vocabulary.busy ? null : () => vocabulary.submit(field.text)
            }
        }
        Text {
            objectName: "vocabularyError"
            visible: text !== ""
            width: parent.width
            topPadding: 4
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: vocabulary.error
            font: AppTheme.font(12)
            color: AppTheme.colors.errorText
        }

        Item { width: 1; height: 18; visible: vocabulary.phase === "loading" }
        ProgressBar {
            visible: vocabulary.phase === "loading"
            width: parent.width
            indeterminate: visible && AppWindow.visible
        }
        Text {
            objectName: "vocabularyState"
            visible: vocabulary.phase === "failed" || vocabulary.phase === "empty"
            width: parent.width
            topPadding: 14
            wrapMode: Text.Wrap
            text: vocabulary.phase === "failed"
                  ? L10n.text("Couldn't load your Vocabulary.", "ဝေါဟာရကို ဖွင့်လို့ မရပါ။")
                  : L10n.text("No words yet. Add one, or fix a name in a dictation.",
                              "စကားလုံး မရှိသေးပါ။ တစ်လုံး ထည့်ပါ၊ ဒါမှမဟုတ် အသံစာထဲက နာမည်တစ်ခုကို ပြင်ပါ။")
            font: AppTheme.font(13)
            color: AppTheme.colors.textSupporting
        }

        Repeater {
            model: [
                { name: "learned", label: L10n.text("Learned from your fixes", "ပြင်ထားတာတွေကနေ သင်ယူထားတာ"), chips: vocabulary.learned },
                { name: "added", label: L10n.text("Added by you", "သင်ထည့်ထားသည်"), chips: vocabulary.added }
            ]
            delegate: Column {
                id: section
                required property var modelData
                readonly property bool learnedTerms: modelData.name === "learned"
                objectName: "vocabularySection_" + modelData.name
                visible: modelData.chips.length > 0
                width: column.width
                topPadding: 14
                spacing: 8
                Text {
                    text: modelData.label.toUpperCase()
                    font: AppTheme.font(11, Font.Bold)
                    color: AppTheme.colors.textSupporting
                }
                Flow {
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: modelData.chips
                        delegate: Rectangle {
                            required property var modelData
                            objectName: "vocabularyChip"
                            readonly property string term: modelData.term
                            width: chipRow.implicitWidth + 20
                            height: 28
                            radius: 14
                            color: AppTheme.components.chipBackground
                            Row {
                                id: chipRow
                                anchors.centerIn: parent
                                spacing: 6
                                Rectangle {
                                    visible: section.learnedTerms
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 6
                                    height: 6
                                    radius: 3
                                    color: DictationLook.teal()
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textFormat: Text.PlainText
                                    text: modelData.term
                                    font: AppTheme.font(13)
                                    color: AppTheme.components.chipLabel
                                }
                            }
                            ToolTipArea {
                                anchors.fill: parent
                                text: modelData.tooltip
                            }
                        }
                    }
                }
            }
        }

        Item { width: 1; height: 10 }
        PillButton {
            objectName: "vocabularySeeAll"
            height: 36
            kind: PillStyle.Text
            text: vocabulary.seeAllText
            pressAction: () => {
                const router = AppRouter.router
                if (router)
                    router.push("/vocabulary")
            }
        }
    }
}
