import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import
import Corvella.ImportDocument

// "/import/document": pick a PDF, Word, PowerPoint, Excel or text file and turn it into a note. The wait may be
// stopped; the import goes on and its note is announced when it arrives.
Rectangle {
    id: root

    // A file an in-app caller handed over, loaded on opening.
    property var filePath: null
    property var fileName: null
    property alias state: screenState

    color: AppTheme.colors.pageBackground

    DocumentImportScreenState {
        id: screenState
        screen: root
        filePath: root.filePath || ""
        fileName: root.fileName || ""
    }

    CaptureAppBar {
        id: header
        title: L10n.text("Import a Document", "စာရွက်စာတမ်း ထည့်သွင်းမယ်")
        closeAction: () => screenState.close()
    }

    Flickable {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            readonly property bool wide: root.width >= 600
            width: wide ? Math.min(560, root.width - 40) : root.width - 40
            x: (root.width - width) / 2
            y: 16
            spacing: 16

            CaptureHero { icon: "\u2630" }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.text("Pick a document", "စာရွက်စာတမ်း ရွေးပါ")
                wrapMode: Text.Wrap
                font.family: AppTheme.titleLarge.font.family
                font.pixelSize: AppTheme.titleLarge.font.pixelSize
                font.weight: 700
                color: AppTheme.colors.onSurface
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.text("We'll read its text and turn it into a summary note.",
                                "စာသားတွေကို ဖတ်ပြီး အနှစ်ချုပ် မှတ်စုအဖြစ် ပြောင်းပေးပါမယ်။")
                wrapMode: Text.Wrap
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.lineHeight(LineSpacing.SheetSubtitle, text)
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                color: AppTheme.colors.textSupporting
            }
            DocumentFileCard {
                objectName: "documentFileCard"
                width: parent.width
                picked: screenState.hasPicked
                name: screenState.pickedName
                size: screenState.pickedSize
                locked: screenState.locked
                onPickRequested: screenState.pickFile()
            }
            Text {
                objectName: "supportedFormats"
                width: parent.width
                text: L10n.text("Supported formats", "ပံ့ပိုးပေးထားတဲ့ ဖိုင်အမျိုးအစားများ") + ": "
                      + ["PDF", "Word", "PowerPoint", "Excel", L10n.text("Text", "စာသား")].join(" · ")
                wrapMode: Text.Wrap
                font.family: AppTheme.bodySmall.font.family
                font.pixelSize: AppTheme.bodySmall.font.pixelSize
                color: AppTheme.colors.textSupporting
            }
            CaptureErrorCallout {
                objectName: "documentError"
                width: parent.width
                visible: screenState.hasError
                title: screenState.errorTitle
                body: screenState.errorBody
            }
            CapturePrimaryButton {
                objectName: "importButton"
                label: L10n.text("Import", "ထည့်သွင်းမယ်")
                busyLabel: L10n.text("Importing…", "ထည့်သွင်းနေပါတယ်…")
                glyph: "\u2193"
                busy: screenState.busy
                tapAction: screenState.canImport || screenState.busy ? () => screenState.importDocument() : null
            }
            CaptureWaitRow {
                objectName: "waitRow"
                width: parent.width
                visible: screenState.busy
                message: L10n.text("This can take up to a minute.", "တစ်မိနစ်လောက်အထိ ကြာနိုင်ပါတယ်။")
                buttonLabel: L10n.text("Cancel", "မလုပ်တော့ပါ")
                buttonAction: () => screenState.cancelWait()
            }
            CaptureStoppedWaitingRow {
                objectName: "stoppedWaitingRow"
                width: parent.width
                visible: !screenState.busy && screenState.inFlight && screenState.stoppedWaiting
                message: L10n.text("Stopped waiting. It's still being imported — we'll let you know when it's ready.",
                                   "စောင့်တာ ရပ်လိုက်ပါပြီ။ import ဆက်လုပ်နေတုန်းပါ — အဆင်သင့်ဖြစ်ရင် အသိပေးပါမယ်။")
            }
        }
    }
}
