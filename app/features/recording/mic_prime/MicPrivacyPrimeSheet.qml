import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.MicPrime

// The one-time privacy explanation shown before the microphone is first opened. Continue closes it with
// true; dismissing it closes it without a result.
InsetSheet {
    id: root

    Item { width: 1; height: 8 }
    // The header's disc with the shield drawn over it in the tone's icon colour.
    Item {
        width: parent.width
        height: header.implicitHeight

        PopupMessageHeader {
            id: header
            width: parent.width
            tone: DialogStyle.Teal
            title: MicPrivacyPrimeTexts.title
            message: MicPrivacyPrimeTexts.message
        }
        RecordingGlyph {
            x: (parent.width - width) / 2
            y: (56 - height) / 2
            size: 27
            name: "shield-check"
            color: PopupLook.colorsFor(DialogStyle.Teal, AppTheme.dark).icon
        }
    }
    Item { width: 1; height: 22 }
    PillButton {
        objectName: "micPrimeContinue"
        width: parent.width
        height: 52
        kind: PillStyle.Primary
        text: MicPrivacyPrimeTexts.continueLabel
        pressAction: () => ModalSheets.close(root, true)
    }
}
