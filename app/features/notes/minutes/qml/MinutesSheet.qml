import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.NoteMinutes

// The minutes as text the user may edit before copying, sharing or saving them as a PDF. Edits are kept on
// the note; the state saves the last one when the sheet goes.
InsetSheet {
    id: body
    objectName: "minutesSheet"

    property var note: null
    property string source: ""

    implicitWidth: 520

    MinutesSheetState {
        id: minutes
        onTextReplaced: field.text = minutes.text
        onCloseRequested: {
            body.closing = true
            closeTimer.start()
        }
        onMessage: (kind, text) => {
            if (kind === "error")
                AppToast.error(body, text)
            else if (body.closing)
                body.pendingMessage = text
            else
                AppToast.success(body, text)
        }
    }
    property bool closing: false
    property string pendingMessage: ""
    // The copy closes the sheet with its message once the field's last change went through.
    Timer {
        id: closeTimer
        interval: 0
        onTriggered: ModalSheets.close(body, { message: body.pendingMessage })
    }
    Component.onCompleted: {
        minutes.open(body, body.note, body.source)
        field.text = minutes.text
    }

    InsetSheetTitle {
        title: L10n.text("Meeting minutes", "အစည်းအဝေး မှတ်တမ်း")
        message: minutes.edited
            ? L10n.text("Edited — kept for next time", "ပြင်ထားသည် — နောက်တစ်ခါအတွက် သိမ်းထားပြီး")
            : L10n.text("Edit anything before you send — your changes are kept.",
                        "မပို့ခင် ပြင်နိုင်ပါတယ် — ပြင်ထားတာတွေ သိမ်းထားပေးပါမယ်။")
    }
    PillButton {
        objectName: "minutesReset"
        visible: minutes.edited
        kind: PillStyle.Text
        implicitHeight: 44
        leftPadding: 0
        text: L10n.text("Reset to the summary", "အကျဉ်းချုပ်အတိုင်း ပြန်ထားရန်")
        pressAction: () => minutes.reset()
    }
    Item { width: 1; height: 10 }

    ScrollView {
        id: scroller
        width: parent.width
        height: Math.min(Math.max(160, field.implicitHeight),
                         Math.max(160, (body.Window.window ? body.Window.window.height : 800) / 2))
        TextArea {
            id: field
            objectName: "minutesField"
            wrapMode: TextEdit.Wrap
            font: AppTheme.font(15)
            color: AppTheme.colors.textPrimary
            selectByMouse: true
            padding: 12
            background: Rectangle {
                radius: 12
                color: AppTheme.components.fieldFill
            }
            onTextChanged: minutes.edit(text)
        }
    }
    Item { width: 1; height: 14 }

    Row {
        width: parent.width
        spacing: 8
        readonly property real buttonWidth: (width - 2 * spacing) / 3
        PillButton {
            objectName: "minutesCopy"
            width: parent.buttonWidth
            implicitHeight: 48
            leftPadding: 10
            rightPadding: 10
            kind: PillStyle.Outline
            iconText: "⧉"
            text: L10n.text("Copy", "ကူးမယ်")
            pressAction: () => minutes.copy()
        }
        PillButton {
            objectName: "minutesPdf"
            width: parent.buttonWidth
            implicitHeight: 48
            leftPadding: 10
            rightPadding: 10
            kind: PillStyle.Outline
            iconText: "⎙"
            busy: minutes.pdfBusy
            text: L10n.text("PDF", "PDF")
            pressAction: minutes.pdfBusy ? null : () => minutes.pdf(body)
        }
        PillButton {
            objectName: "minutesShare"
            width: parent.buttonWidth
            implicitHeight: 48
            leftPadding: 10
            rightPadding: 10
            kind: PillStyle.Primary
            iconText: "↗"
            text: L10n.text("Share", "မျှဝေမယ်", "minutes sheet")
            pressAction: () => minutes.share()
        }
    }
}
