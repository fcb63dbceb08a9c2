import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// Why an answer was not helpful: four reasons, each closing the sheet with its key, and "Skip", which closes
// it with none.
Item {
    id: root

    readonly property var reasons: [
        { key: "inaccurate", icon: "icons/error-outline.svg", label: L10n.text("Incorrect information", "အချက်အလက် မှားနေတယ်") },
        { key: "not_from_notes", icon: "icons/document.svg", label: L10n.text("Didn't use my notes", "ကျွန်တော့်မှတ်စုတွေကို မသုံးဘူး") },
        { key: "wrong_language", icon: "icons/translate.svg", label: L10n.text("Wrong language", "ဘာသာစကား မှားနေတယ်") },
        { key: "other", icon: "icons/more-horiz.svg", label: L10n.text("Something else", "အခြားတစ်ခုခု") }
    ]

    objectName: "feedbackReasonSheet"
    implicitWidth: 480
    implicitHeight: card.implicitHeight + 16

    Rectangle {
        id: card
        x: 8
        width: parent.width - 16
        implicitHeight: column.implicitHeight + 32
        height: implicitHeight
        radius: 24
        color: AppTheme.components.sheetBackground

        Column {
            id: column
            x: 20
            y: 16
            width: parent.width - 40
            spacing: 4

            SheetGrip {
                anchors.horizontalCenter: parent.horizontalCenter
                SheetHandle {}
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: L10n.text("What went wrong?", "ဘာမှားသွားလဲ?")
                color: AppTheme.colors.onSurface
                font.pixelSize: Math.round(17 * AppTheme.textScale)
                font.weight: Font.DemiBold
                lineHeight: L10n.languageLineHeight(LineSpacing.SheetHeading)
            }
            Text {
                width: parent.width
                bottomPadding: 8
                wrapMode: Text.Wrap
                text: L10n.text("Your answer helps us improve Ask AI.", "သင့်အဖြေက AI မေးရန်ကို ပိုကောင်းအောင် ကူညီပါတယ်။")
                color: AppTheme.colors.textSecondary
                font.pixelSize: Math.round(13 * AppTheme.textScale)
            }
            Repeater {
                model: root.reasons
                ItemDelegate {
                    id: reasonRow
                    required property var modelData
                    objectName: "feedbackReason_" + modelData.key
                    width: column.width
                    height: Math.max(48, reasonLabel.implicitHeight + 16)
                    Accessible.name: modelData.label
                    onClicked: ModalSheets.close(root, modelData.key)
                    contentItem: Row {
                        spacing: 14
                        TintedIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 20
                            height: 20
                            sourceSize: Qt.size(40, 40)
                            source: Qt.resolvedUrl(reasonRow.modelData.icon)
                            color: AppTheme.colors.textSecondary
                        }
                        Text {
                            id: reasonLabel
                            anchors.verticalCenter: parent.verticalCenter
                            width: reasonRow.width - 60
                            wrapMode: Text.Wrap
                            text: reasonRow.modelData.label
                            color: AppTheme.colors.onSurface
                            font.pixelSize: Math.round(15 * AppTheme.textScale)
                        }
                    }
                }
            }
            Item {
                width: parent.width
                height: skip.implicitHeight
                Button {
                    id: skip
                    objectName: "feedbackReasonSkip"
                    anchors.right: parent.right
                    flat: true
                    text: L10n.text("Skip", "ကျော်မယ်", "feedback reasons")
                    onClicked: ModalSheets.close(root, null)
                }
            }
        }
    }
}
