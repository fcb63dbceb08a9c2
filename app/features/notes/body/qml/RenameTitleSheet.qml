import QtQuick
import QtQuick.Controls
import Corvella.NoteBody
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The rename sheet's body: one line of title (line breaks are dropped as they are typed or pasted) and a
// Save that stays off while the field holds only blanks. Save writes the new title and closes.
Column {
    id: sheet

    property NoteTitleController controller
    property string startTitle: ""
    readonly property alias fieldText: field.text

    // Saves a new title (only the title is written) and closes; does nothing while the field is blank.
    function submit() {
        if (!save.enabled)
            return
        if (sheet.controller)
            sheet.controller.rename(field.text, sheet.startTitle)
        ModalSheets.close(sheet, true)
    }

    leftPadding: 20
    rightPadding: 12
    topPadding: 8
    bottomPadding: 20
    spacing: 0

    SheetGrip { anchors.horizontalCenter: parent.horizontalCenter }
    Item { width: 1; height: 12 }
    Row {
        width: sheet.width - 32
        Text {
            width: parent.width - close.width
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.text("Edit title", "ခေါင်းစဉ် ပြင်မယ်")
            font: AppTheme.titleSmall.font
            color: AppTheme.colors.textPrimary
        }
        ToolButton {
            id: close
            text: "✕"
            ToolTip.text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            onClicked: ModalSheets.close(sheet, false)
        }
    }
    Item { width: 1; height: 4 }
    TextArea {
        id: field
        objectName: "titleField"
        width: sheet.width - 32
        text: sheet.startTitle
        placeholderText: L10n.text("Note title", "မှတ်စု ခေါင်းစဉ်")
        wrapMode: TextEdit.Wrap
        focus: true
        onTextChanged: {
            const clean = sheet.controller ? sheet.controller.cleanInput(text) : text
            if (clean !== text) {
                const at = cursorPosition
                text = clean
                cursorPosition = Math.min(at, clean.length)
            }
        }
        Keys.onReturnPressed: sheet.submit()
        Keys.onEnterPressed: sheet.submit()
    }
    Item { width: 1; height: 16 }
    Button {
        id: save
        objectName: "saveTitle"
        width: sheet.width - 32
        highlighted: true
        text: L10n.text("Save", "သိမ်းမယ်")
        enabled: sheet.controller ? sheet.controller.canSave(field.text) : field.text.trim() !== ""
        onClicked: sheet.submit()
    }
}
