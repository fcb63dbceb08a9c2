import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.Import

// A running import's progress (its steps, the estimate and the time left) with Cancel; a failed one's error
// with Recover for a job that stopped part-way, else Retry when it can be sent again, and Discard.
Column {
    id: root

    property alias notifier: runModel.notifier
    readonly property alias model: runModel

    spacing: 16

    ImportRunModel { id: runModel }

    Component {
        id: recoverySheet
        ImportRecoverySheet { notifier: runModel.notifier }
    }

    ProgressRail {
        objectName: "importProgress"
        visible: runModel.running || runModel.completed
        width: parent.width
        steps: [L10n.text("Prepare", "ပြင်ဆင်"), L10n.text("Upload", "တင်", "import progress steps"), L10n.text("Transcribe", "စာသားပြောင်း", "import progress steps")]
        currentIndex: runModel.stepIndex
        fraction: runModel.completed ? 1 : (runModel.fraction < 0 ? undefined : runModel.fraction)
        status: runModel.statusMessage
        trailing: runModel.etaLabel
    }
    PillButton {
        objectName: "importCancel"
        visible: runModel.running
        width: parent.width
        kind: PillStyle.Outline
        text: L10n.text("Cancel", "မလုပ်တော့ပါ")
        pressAction: () => runModel.cancel()
    }
    CaptureErrorCallout {
        objectName: "importFailure"
        visible: runModel.failed
        width: parent.width
        title: runModel.sheetBody
    }
    Row {
        visible: runModel.failed
        width: parent.width
        spacing: 12
        PillButton {
            objectName: "importRecover"
            visible: runModel.hasRecovery
            width: (parent.width - 12) / 2
            kind: PillStyle.Primary
            text: L10n.text("Recover", "ပြန်ဆက်မယ်", "import run")
            pressAction: () => ModalSheets.showTrackedBottomSheet(root, recoverySheet)
        }
        PillButton {
            objectName: "importRetry"
            visible: !runModel.hasRecovery && runModel.canRetry
            width: (parent.width - 12) / 2
            kind: PillStyle.Primary
            text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "import progress steps")
            pressAction: () => runModel.retry()
        }
        PillButton {
            objectName: "importDiscard"
            width: runModel.hasRecovery || runModel.canRetry ? (parent.width - 12) / 2 : parent.width
            kind: PillStyle.Outline
            text: L10n.text("Discard", "ဖျက်မယ်", "import progress steps")
            pressAction: () => runModel.cancel()
        }
    }
}
