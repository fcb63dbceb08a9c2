import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.Import

// What happens to an import that failed: go on from the part that stopped, leave it out, or discard; without a
// job in parts, retry or discard. Every choice closes the sheet before its call starts, so a slow server never
// keeps it open; progress and the outcome show where the import is shown.
InsetSheet {
    id: root

    property alias notifier: runModel.notifier
    readonly property alias model: runModel

    function choose(action) {
        ModalSheets.close(root)
        action()
    }

    ImportRunModel { id: runModel }

    Item { width: 1; height: 8 }
    PopupMessageHeader {
        width: parent.width
        tone: DialogStyle.Teal
        // The restart arrow drawn in the disc's icon colour of each theme.
        iconSource: Qt.resolvedUrl(AppTheme.dark ? "icons/restart-dark.svg" : "icons/restart-light.svg")
        title: runModel.sheetTitle
        message: runModel.sheetBody
    }
    Item { width: 1; height: 22 }
    // The discard choice sits 4 below the others, which are 10 apart.
    Column {
        width: parent.width
        spacing: 4
        visible: runModel.hasRecovery
        Column {
            width: parent.width
            spacing: 10
            PillButton {
                objectName: "recoveryResume"
                width: parent.width
                height: 52
                kind: PillStyle.Primary
                text: L10n.text("Continue from where it stopped", "ရပ်သွားတဲ့နေရာကနေ ဆက်လုပ်မယ်")
                pressAction: () => root.choose(() => runModel.resume())
            }
            PillButton {
                objectName: "recoverySkip"
                width: parent.width
                height: 52
                kind: PillStyle.Secondary
                text: L10n.text("Skip this part and continue", "ဒီအပိုင်းကို ကျော်ပြီး ဆက်လုပ်မယ်")
                pressAction: () => root.choose(() => runModel.skip())
            }
        }
        PillButton {
            objectName: "recoveryDiscardAll"
            width: parent.width
            height: 52
            kind: PillStyle.Text
            color: ImportLook.destructive(AppTheme.dark)
            text: L10n.text("Discard everything", "အားလုံး ဖျက်လိုက်မယ်")
            pressAction: () => root.choose(() => runModel.cancel())
        }
    }
    Column {
        width: parent.width
        spacing: 10
        visible: !runModel.hasRecovery
        PillButton {
            objectName: "recoveryRetry"
            visible: runModel.canRetry
            width: parent.width
            height: 52
            kind: PillStyle.Primary
            text: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "import")
            pressAction: () => root.choose(() => runModel.retry())
        }
        PillButton {
            objectName: "recoveryDiscard"
            width: parent.width
            height: 52
            kind: runModel.canRetry ? PillStyle.Secondary : PillStyle.Primary
            text: L10n.text("Discard", "ဖျက်မယ်", "import")
            pressAction: () => root.choose(() => runModel.cancel())
        }
    }
}
