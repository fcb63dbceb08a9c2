import QtQuick
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets
import Corvella.WhoSpoke

// The who-spoke sheet of a note (property noteId): the people as a donut and lines, the timeline strip and the
// way into naming. It follows the loaded note; once the note is gone it is an empty area.
Item {
    id: sheet

    property string noteId: ""
    // Previews: a note shown in place of the loaded one.
    property var sample
    // Shown in the note page's side column: no grip and no Close.
    property bool insideColumn: false
    readonly property alias model: model

    implicitWidth: 480
    implicitHeight: model.hasCard ? content.implicitHeight + 40 : 120

    WhoSpokeSheetModel {
        id: model
        noteId: sheet.noteId
        sample: sheet.sample
    }

    Column {
        id: content
        objectName: "who-spoke-sheet"
        visible: model.hasCard
        x: 20
        y: 12
        width: sheet.width - 40
        spacing: 16

        Rectangle {
            visible: !sheet.insideColumn
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36
            height: 4
            radius: 2
            color: AppTheme.components.divider
        }
        Item {
            width: parent.width
            height: Math.max(heading.implicitHeight, closeButton.height)
            Column {
                id: heading
                width: parent.width - closeButton.width - 8
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    text: model.title
                    textFormat: Text.PlainText
                    font: AppTheme.font(18, Font.Bold)
                    color: AppTheme.colors.textPrimary
                    Accessible.role: Accessible.Heading
                }
                Text {
                    objectName: "whoSpokeSheetCount"
                    width: parent.width
                    text: model.countText
                    textFormat: Text.PlainText
                    font: AppTheme.font(13, Font.Normal)
                    color: AppTheme.colors.textSecondary
                }
            }
            PillButton {
                id: closeButton
                visible: !sheet.insideColumn
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: 36
                kind: PillStyle.Text
                text: model.closeText
                pressAction: () => ModalSheets.close(sheet, null)
            }
        }
        Text {
            objectName: "whoSpokeExplanation"
            width: parent.width
            text: model.explanation
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13, Font.Normal)
            lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
            lineHeightMode: Text.ProportionalHeight
            color: AppTheme.colors.textSecondary
        }
        WhoSpokeFigures {
            width: parent.width
            model: model
        }
        PillButton {
            objectName: "whoSpokeNamesButton"
            width: parent.width
            height: 52
            kind: model.anyNamed ? PillStyle.Outline : PillStyle.Primary
            iconText: model.anyNamed ? "✎" : "✓"
            text: model.buttonText
            pressAction: () => model.openEditor(sheet)
        }
    }
}
