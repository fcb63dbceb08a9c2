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
        onSheetWanted: ModalSheets.showInsetSheet(root.context, sheet).then(result => gate.answerSheet(result === true))
    }
    Component {
        id: sheet
        MicPrivacyPrimeSheet {}
    }
}
