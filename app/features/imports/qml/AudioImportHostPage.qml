import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import

// The audio import content on a page of its own, with two buttons like the recorder's import card under it and
// the run's progress beneath, for previews and tests that follow one import from the file to its outcome.
// "Close" resets the import; "Transcribe" runs the import (through `transcribe` when the page's host gives one),
// whose progress, failure and recovery show under the file.
Rectangle {
    id: root

    property alias notifier: content.notifier
    // Starts the run of the chosen file; by default with the spoken language and no style.
    property var transcribe: () => run.model.start()
    property var closeAction: null

    color: AppTheme.colors.pageBackground

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true
        Column {
            id: column
            x: Math.max(20, (root.width - 560) / 2)
            y: 24
            width: Math.min(560, root.width - 40)
            spacing: 20
            AudioImportContent { id: content }
            ImportRunProgress {
                id: run
                width: parent.width
                notifier: content.notifier
                visible: run.model.running || run.model.failed || run.model.completed
            }
            Row {
                width: parent.width
                visible: !run.model.running
                spacing: 12
                PillButton {
                    objectName: "importCloseButton"
                    width: transcribeButton.visible ? (parent.width - 12) / 2 : parent.width
                    kind: PillStyle.Outline
                    text: L10n.text("Close", "ပိတ်မယ်", "audio import page")
                    pressAction: () => {
                        content.model.reset()
                        if (typeof root.closeAction === "function")
                            root.closeAction()
                    }
                }
                PillButton {
                    id: transcribeButton
                    objectName: "importTranscribeButton"
                    width: (parent.width - 12) / 2
                    visible: content.model.block === AudioImportContentModel.ChosenFile && !run.model.failed
                             && !run.model.completed
                    kind: PillStyle.Primary
                    text: L10n.text("Transcribe", "စာသားပြောင်းမယ်", "audio import page")
                    pressAction: content.model.canTranscribe && typeof root.transcribe === "function"
                                 ? () => root.transcribe() : null
                }
            }
        }
    }
}
