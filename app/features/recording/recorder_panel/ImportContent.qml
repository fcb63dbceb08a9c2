import QtQuick
import Corvella.L10n
import Corvella.Widgets

// The card in import mode. The import's own content comes with the import feature; until then only Close.
Column {
    id: content

    property QtObject controller: null

    spacing: 12

    PillButton {
        objectName: "importClose"
        width: parent.width
        implicitHeight: 52
        kind: PillStyle.Secondary
        text: L10n.text("Close", "ပိတ်ရန်", "recorder panel")
        pressAction: () => content.controller.exitImportMode()
    }
}
