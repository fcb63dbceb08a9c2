import QtQuick
import Corvella.AppUpdate

// The forced-update screen over the whole window, for the screen renderer: built-in texts, a why line, and the
// failure line as after a first failed attempt.
UpdateScreen {
    width: parent ? parent.width : 1000
    height: parent ? parent.height : 700
    updateFailed: true
    model: QtObject {
        property string serverTitle: ""
        property string serverBody: ""
        property string whyText: "Keeps your notes in sync across devices"
        property url contactComponent: "qrc:/qt/qml/Corvella/AppUpdate/ContactSheetPlaceholder.qml"
        signal updateAnswered(bool started)
        function startUpdate() { updateAnswered(false) }
        function openLink(address) { return false }
    }
}
