import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Dictation

// "Test mic": the host listens for a few seconds and sends its levels, shown as a small wave with
// "Listening…"; pressing again stops it. The host ends the test by itself, and the button comes back.
PillButton {
    id: button

    property var model: null
    readonly property bool listening: model !== null && model.micLevel !== undefined && model.micLevel !== null

    kind: PillStyle.Outline
    height: 34
    labelSize: 14
    iconText: listening ? "" : "\uD83C\uDF99"
    text: listening ? L10n.text("Listening…", "နားထောင်နေသည်…") : L10n.text("Test mic", "မိုက် စမ်းမယ်")
    leftPadding: listening ? wave.width + 22 : 14
    pressAction: () => button.model.toggleMicTest()

    Loader {
        id: wave
        objectName: "levelWaveSlot"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        active: button.listening
        width: item ? item.implicitWidth : 0
        sourceComponent: DictationLevelWave {
            objectName: "levelWave"
            level: button.listening ? button.model.micLevel : 0
        }
    }
}
