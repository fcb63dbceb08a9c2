import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// "Add to the summary": the text sections the note lacks; choosing one closes the sheet with its name.
Column {
    id: sheet

    property var choices: []

    topPadding: 12
    bottomPadding: 20
    spacing: 0

    SheetGrip {
        anchors.horizontalCenter: parent.horizontalCenter
        Rectangle { width: 40; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
    }
    Text {
        x: 20
        topPadding: 14
        bottomPadding: 8
        text: L10n.text("Add to the summary", "အနှစ်ချုပ်ထဲ ထည့်မယ်")
        font: AppTheme.titleMedium.font
        color: AppTheme.colors.textPrimary
    }
    Repeater {
        model: sheet.choices
        delegate: Item {
            required property var modelData
            objectName: "choice:" + modelData.section
            width: sheet.width
            height: 52
            Row {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14
                Text { text: modelData.icon; font.pixelSize: 18; color: AppTheme.accentFg(modelData.color) }
                Text {
                    text: modelData.title
                    font: AppTheme.bodyLarge.font
                    color: AppTheme.colors.textPrimary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            TapHandler { onTapped: ModalSheets.close(sheet, modelData.section) }
        }
    }
}
