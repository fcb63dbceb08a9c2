import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.NoteDetail
import Corvella.NoteSummarize
import Corvella.NoteImportBanner

// A note still waiting for its text from a server job: the steps with the current headline, a bar with the
// time left, the hint that the app may be closed, and Cancel. A failed job shows "Transcription failed" with
// Dismiss. Both leave the page at once and then cancel the job.
Item {
    id: root

    property var note
    property NoteDetailScreenState page
    readonly property alias state: bannerState
    readonly property bool dark: AppTheme.dark
    readonly property color tone: bannerState.failed ? ImportBannerLook.errorInk(dark) : AppTheme.colors.primary

    implicitHeight: box.height + 16

    ImportStatusBannerState {
        id: bannerState
        note: root.note
        page: root.page
        context: root
    }

    Rectangle {
        id: box
        width: root.width
        height: bannerState.failed ? failedRow.implicitHeight + 24 : progressColumn.implicitHeight + 20
        radius: 14
        color: ImportBannerLook.boxFill(root.tone, root.dark)
        border.width: 1
        border.color: ImportBannerLook.boxBorder(root.tone)

        Row {
            id: failedRow
            visible: bannerState.failed
            x: 14
            y: 12
            width: box.width - 28
            spacing: 10
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "\u26A0"
                font.pixelSize: 18
                color: root.tone
            }
            Text {
                objectName: "failedHeadline"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 28 - dismiss.width - 10
                text: L10n.text("Transcription failed", "စာသားပြောင်းလို့ မရပါ", "import banner")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: AppTheme.bodySmall.font.family
                font.pixelSize: AppTheme.bodySmall.font.pixelSize
                font.weight: Font.DemiBold
                color: root.tone
            }
            PillButton {
                id: dismiss
                objectName: "dismissButton"
                anchors.verticalCenter: parent.verticalCenter
                kind: PillStyle.Text
                implicitHeight: 44
                color: ImportBannerLook.dismissInk(root.dark)
                text: L10n.text("Dismiss", "ပိတ်မယ်", "import banner")
                pressAction: bannerState.cancelling ? null : () => bannerState.cancel()
            }
        }

        Column {
            id: progressColumn
            visible: !bannerState.failed
            x: 16
            y: 14
            width: box.width - 24
            spacing: 0

            ProgressRail {
                objectName: "importRail"
                width: parent.width
                steps: bannerState.steps
                currentIndex: bannerState.currentStep
                fraction: bannerState.fraction
                status: bannerState.headline
                trailing: bannerState.remaining
            }
            Item { visible: bannerState.summaryMode; width: 1; height: 16 }
            SummarySkeleton {
                visible: bannerState.summaryMode
                width: parent.width
            }
            Item { width: 1; height: 6 }
            Loader {
                width: parent.width
                active: bannerState.notifyHint !== ""
                source: bannerState.notifyHint
            }
            PillButton {
                objectName: "cancelButton"
                anchors.right: parent.right
                kind: PillStyle.Text
                implicitHeight: 40
                text: L10n.text("Cancel", "မလုပ်တော့ပါ")
                pressAction: bannerState.cancelling ? null : () => bannerState.cancel()
            }
        }
    }
}
