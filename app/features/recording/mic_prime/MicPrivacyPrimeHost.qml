import QtQuick
import Corvella.Widgets
import Corvella.MicPrime

// Shows the privacy sheet whenever its gate asks, over the given view, and hands the answer back.
Item {
    id: root

    // The view the sheet opens over.
    property Item context: parent
    readonly property alias gate: gate

    MicPrivacyPrimeGate {
        id: gate
        onSheetWanted: {
            if (!root.sheet)
                root.sheet = Qt.createComponent("MicPrivacyPrimeSheet.qml")
            ModalSheets.showInsetSheet(root.context, root.sheet).then(result => gate.answerSheet(result === true))
        }
    }
    // Compiled the first time the gate asks for it, which most starts never do.
    property Component sheet: null
}
