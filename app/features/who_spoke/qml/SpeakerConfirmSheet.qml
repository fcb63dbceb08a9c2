import QtQuick
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets
import Corvella.WhoSpoke

// The body of the confirm sheet: properties note, label and guessed; closes itself once the name is saved or
// the person chose someone else.
Item {
    id: sheet
    objectName: "speakerConfirmSheet"

    property var note
    property string label: ""
    property string guessed: ""
    readonly property alias model: confirm

    implicitWidth: 480
    implicitHeight: content.implicitHeight + 48

    SpeakerConfirmModel {
        id: confirm
        note: sheet.note
        label: sheet.label
        guessed: sheet.guessed
        onFinished: ModalSheets.close(sheet, null)
    }

    Column {
        id: content
        x: 24
        y: 24
        width: sheet.width - 48
        spacing: 16

        Column {
            width: parent.width
            spacing: 6

            Text {
                objectName: "speakerConfirmTitle"
                width: parent.width
                text: confirm.title
                textFormat: Text.PlainText
                font.family: AppTheme.titleMedium.font.family
                font.pixelSize: 18
                font.bold: true
                wrapMode: Text.Wrap
                lineHeight: L10n.lineHeight(LineSpacing.SheetHeading, text)
                lineHeightMode: Text.ProportionalHeight
                color: AppTheme.colors.textPrimary
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                width: parent.width
                text: confirm.subtitle
                textFormat: Text.PlainText
                font.family: AppTheme.fontFamilies[0]
                font.pixelSize: 13
                wrapMode: Text.Wrap
                lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
                lineHeightMode: Text.ProportionalHeight
                color: AppTheme.colors.textSecondary
            }
        }

        Flow {
            objectName: "speakerConfirmChoices"
            width: parent.width
            spacing: 8

            PillButton {
                objectName: "speakerConfirmYes"
                height: 44
                text: confirm.yesText
                kind: PillStyle.Primary
                busy: confirm.busy
                pressAction: confirm.busy ? null : () => confirm.pick(sheet.guessed, sheet)
            }
            Repeater {
                model: confirm.otherNames
                delegate: PillButton {
                    required property string modelData
                    objectName: "speakerConfirmOther"
                    height: 44
                    text: modelData
                    kind: PillStyle.Outline
                    pressAction: confirm.busy ? null : () => confirm.pick(modelData, sheet)
                }
            }
            PillButton {
                objectName: "speakerConfirmSomeoneElse"
                height: 44
                text: confirm.someoneElseText
                kind: PillStyle.Outline
                pressAction: confirm.busy ? null : () => confirm.someoneElse(sheet)
            }
        }
    }
}
