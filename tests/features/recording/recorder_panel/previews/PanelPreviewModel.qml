import QtQuick
import Corvella.L10n
import Corvella.RecorderPanel

// Stands in for RecorderPanelModel with the values it gives in one state; animations stand still.
QtObject {
    property string modeName: "recording"
    property string content: "recorder"
    property var miniBar: ({})
    property var header: ({})
    property var body: ({})
    property var processing: ({})
    property var error: ({})
    readonly property string savingText: L10n.text("Preparing your note…", "မှတ်စုကို ပြင်ဆင်နေသည်…")
    readonly property bool reducedMotion: true
    readonly property bool animationsOn: false

    function miniWaveHeights(phase) { return [8, 12, 15, 11, 7] }
    function closeMiniBar() {}
    function runErrorAction(action) {}
}
