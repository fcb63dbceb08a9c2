import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Todos

// "Update the note too?": after a to-do from a note was reworded, whether to fix the note, to remember a
// corrected name, and to stop asking. "Just here", a drag or a tap outside leaves the note as it is.
Flickable {
    id: sheet
    objectName: "writeBackSheet"

    // A WriteBackRequest of the caller.
    property var request: null
    readonly property alias sheetState: sheetState

    implicitHeight: Math.min(content.implicitHeight, (Window.height > 0 ? Window.height : 800) * 0.85)
    contentHeight: content.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    WriteBackSheetState {
        id: sheetState
        request: sheet.request
        onCloseRequested: ModalSheets.close(sheet, true)
    }

    component CheckRow: Item {
        id: check
        property string label
        property bool checked
        property bool muted: false
        property var flip: null
        signal toggled()
        width: sheet.width - 40
        x: 20
        implicitHeight: Math.max(44, box.implicitHeight, labelText.implicitHeight + 12)
        enabled: typeof flip === "function" && !sheetState.saving
        Accessible.role: Accessible.CheckBox
        Accessible.name: label
        Accessible.checked: checked
        CheckBox {
            id: box
            anchors.verticalCenter: parent.verticalCenter
            checked: check.checked
            enabled: check.enabled
            onToggled: check.flip(checked)
        }
        Text {
            id: labelText
            anchors.left: box.right
            anchors.leftMargin: 4
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: check.label
            wrapMode: Text.Wrap
            font: check.muted ? AppTheme.bodySmall.font : AppTheme.bodyLarge.font
            color: !check.enabled ? AppTheme.colors.textFaint
                   : check.muted ? AppTheme.colors.textSecondary : AppTheme.colors.textPrimary
            lineHeight: L10n.readingBodyLineHeight(text)
            lineHeightMode: Text.ProportionalHeight
        }
        TapHandler {
            enabled: check.enabled
            onTapped: check.flip(!check.checked)
        }
    }

    Rectangle {
        width: sheet.width
        height: Math.max(sheet.height, content.implicitHeight)
        color: AppTheme.colors.surface
        radius: 24
    }

    Column {
        id: content
        width: sheet.width
        topPadding: 12
        bottomPadding: 24
        spacing: 10

        SheetGrip {
            anchors.horizontalCenter: parent.horizontalCenter
            Rectangle { width: 40; height: 4; radius: 2; color: AppTheme.components.sheetHandle }
        }
        Text {
            objectName: "writeBackTitle"
            x: 20
            width: sheet.width - 40
            text: sheetState.title
            wrapMode: Text.Wrap
            font: AppTheme.titleLarge.font
            color: AppTheme.colors.textPrimary
        }
        Text {
            x: 20
            width: sheet.width - 40
            text: sheetState.body
            wrapMode: Text.Wrap
            font: AppTheme.bodyMedium.font
            color: AppTheme.colors.textSecondary
            lineHeight: L10n.readingBodyLineHeight(text)
            lineHeightMode: Text.ProportionalHeight
        }
        CheckRow {
            objectName: "fixNoteRow"
            label: L10n.text("Fix it in the note too", "မှတ်စုထဲမှာလည်း ပြင်မယ်")
            checked: sheetState.fixNote
            flip: on => sheetState.fixNote = on
        }
        CheckRow {
            objectName: "rememberRow"
            visible: sheetState.hasSubstitution
            label: sheetState.rememberLabel
            checked: sheetState.rememberWord
            flip: on => sheetState.rememberWord = on
        }
        CheckRow {
            objectName: "alwaysRow"
            muted: true
            label: L10n.text("Always fix the note — stop asking", "မှတ်စုကို အမြဲ ပြင်မယ် — ထပ်မမေးနဲ့")
            checked: sheetState.alwaysFix
            flip: sheetState.fixNote ? (on => sheetState.alwaysFix = on) : null
        }
        Row {
            x: 20
            spacing: 8
            visible: sheetState.failed
            Accessible.role: Accessible.AlertMessage
            Accessible.name: failedText.text
            TintedIcon {
                anchors.verticalCenter: parent.verticalCenter
                source: "icons/error-outline.svg"
                sourceSize: Qt.size(16, 16)
                color: AppTheme.colors.errorText
            }
            Text {
                id: failedText
                objectName: "writeBackError"
                width: sheet.width - 70
                text: L10n.text("Couldn't update the note. Your to-do is saved.",
                                "မှတ်စုကို ပြင်လို့ မရပါ။ သင့်ဆောင်ရွက်ရန်ကိုတော့ သိမ်းပြီးပါပြီ။")
                wrapMode: Text.Wrap
                font: AppTheme.bodySmall.font
                color: AppTheme.colors.errorText
            }
        }
        Row {
            x: 20
            spacing: 10
            topPadding: 6
            PillButton {
                objectName: "writeBackSave"
                width: (sheet.width - 50) / 2
                height: 46
                enabled: !sheetState.saving
                busy: sheetState.saving
                text: L10n.text("Save", "သိမ်းမယ်")
                pressAction: sheetState.saving ? null : function() { sheetState.save() }
            }
            PillButton {
                objectName: "justHere"
                width: (sheet.width - 50) / 2
                height: 46
                kind: PillStyle.Outline
                enabled: !sheetState.saving
                text: L10n.text("Just here", "ဒီမှာပဲ ထားမယ်")
                pressAction: sheetState.saving ? null : function() { ModalSheets.close(sheet, null) }
            }
        }
    }
}
