import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat
import Corvella.WindowVisibility

// "Save as note" of an answer: the title field with the proposed title, a preview of the text, "Save Now"
// (plain, works offline) and "Refine & Save" (the server tidies it); while one runs, a progress view in its
// place. Success closes the sheet and the caller's screen confirms it.
Item {
    id: root

    // The answer's Markdown and the screen that opened the sheet.
    property string content
    property Item caller: null
    readonly property alias state: sheetState
    readonly property bool working: sheetState.phase !== "form"

    objectName: "saveNoteSheet"
    implicitWidth: 560
    implicitHeight: (working ? progress.implicitHeight : form.implicitHeight) + 32

    SaveNoteSheetState {
        id: sheetState
        content: root.content
        caller: root.caller
        sheet: root
        onCloseRequested: ModalSheets.close(root, true)
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.components.sheetBackground
        radius: 24
    }

    Column {
        id: form
        x: 20
        y: 12
        width: parent.width - 40
        spacing: 10
        visible: !root.working

        SheetGrip {
            anchors.horizontalCenter: parent.horizontalCenter
            SheetHandle {}
        }
        Text {
            width: parent.width
            text: L10n.text("Save as note", "မှတ်စုအဖြစ် သိမ်းမယ်")
            color: AppTheme.colors.onSurface
            font.pixelSize: Math.round(18 * AppTheme.textScale)
            font.weight: Font.DemiBold
            lineHeight: L10n.languageLineHeight(LineSpacing.SheetHeading)
        }
        Text {
            text: L10n.text("Note title", "မှတ်စု ခေါင်းစဉ်")
            color: AppTheme.colors.textSecondary
            font.pixelSize: Math.round(12 * AppTheme.textScale)
        }
        TextField {
            id: titleField
            objectName: "saveNoteTitle"
            width: parent.width
            text: sheetState.proposedTitle
            placeholderText: L10n.text("Note title", "မှတ်စု ခေါင်းစဉ်")
            placeholderTextColor: AppTheme.components.fieldHint
            color: AppTheme.colors.onSurface
            font.pixelSize: Math.round(15 * AppTheme.textScale)
            selectByMouse: true
            Accessible.name: L10n.text("Note title", "မှတ်စု ခေါင်းစဉ်")
            background: Rectangle {
                radius: 12
                color: AppTheme.components.fieldFill
                border.width: 1
                border.color: titleField.activeFocus ? AppTheme.components.fieldFocusedBorder : AppTheme.components.fieldBorder
            }
            Keys.onReturnPressed: sheetState.save(titleField.text, false)
            Keys.onEnterPressed: sheetState.save(titleField.text, false)
        }
        Rectangle {
            width: parent.width
            height: previewText.implicitHeight + 20
            radius: 12
            color: AppTheme.colors.surfaceContainerHighest
            Text {
                id: previewText
                objectName: "saveNotePreview"
                x: 12
                y: 10
                width: parent.width - 24
                text: sheetState.preview
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                color: AppTheme.colors.textSecondary
                font.pixelSize: Math.round(13 * AppTheme.textScale)
                lineHeight: L10n.lineHeight(LineSpacing.ResultCaption, text)
            }
        }
        Row {
            width: parent.width
            spacing: 12
            Button {
                objectName: "saveNoteNow"
                width: (parent.width - parent.spacing) / 2
                highlighted: true
                text: L10n.text("Save Now", "အခုပဲ သိမ်းမယ်")
                onClicked: sheetState.save(titleField.text, false)
            }
            Button {
                objectName: "saveNoteRefine"
                width: (parent.width - parent.spacing) / 2
                // A single "&" would mark a shortcut letter on the button instead of showing.
                text: L10n.text("Refine & Save", "ပြင်ဆင်ပြီး သိမ်းမယ်").replace("&", "&&")
                onClicked: sheetState.save(titleField.text, true)
            }
        }
        Text {
            objectName: "saveNoteError"
            width: parent.width
            visible: sheetState.errorText !== ""
            wrapMode: Text.Wrap
            text: sheetState.errorText
            color: AppTheme.colors.error
            font.pixelSize: Math.round(13 * AppTheme.textScale)
        }
    }

    Column {
        id: progress
        objectName: "saveNoteProgress"
        y: 28
        width: parent.width
        spacing: 10
        visible: root.working

        Spinner {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 32
            height: 32
            strokeWidth: 3
            color: AppTheme.colors.primary
            running: root.working && root.visible && AppWindow.visible
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: sheetState.phase === "refining" ? L10n.text("Refining with AI...", "AI နဲ့ ပြင်ဆင်နေပါတယ်...")
                                                   : L10n.text("Saving note...", "မှတ်စု သိမ်းနေပါတယ်...")
            color: AppTheme.colors.onSurface
            font.pixelSize: Math.round(16 * AppTheme.textScale)
            font.weight: Font.DemiBold
        }
        Text {
            width: parent.width - 40
            x: 20
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            bottomPadding: 16
            text: sheetState.phase === "refining"
                  ? L10n.text("Cleaning up formatting and improving readability", "ပုံစံကို သပ်ရပ်အောင်လုပ်ပြီး ဖတ်ရလွယ်အောင် ပြင်နေပါတယ်")
                  : L10n.text("Adding it to your notes", "သင့်မှတ်စုတွေထဲ ထည့်နေပါတယ်")
            color: AppTheme.colors.textSecondary
            font.pixelSize: Math.round(13 * AppTheme.textScale)
        }
    }
}
