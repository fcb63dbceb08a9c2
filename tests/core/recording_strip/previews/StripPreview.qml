import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.RecordingStrip

// The recording strip in each of its states, for the screen renderer. The sample models carry the values the
// strip's controller gives for those states.
Rectangle {
    color: AppTheme.colors.pageBackground
    readonly property bool dark: AppTheme.dark

    Column {
        anchors.fill: parent
        spacing: 12
        Repeater {
            model: [
                { mark: "dot", label: L10n.text("Recording", "အသံသွင်းနေပါတယ်"), time: "07:05", light: "#DC2626", darkColor: "#F87171" },
                { mark: "call", label: L10n.text("Paused for a call", "ဖုန်းဝင်လို့ ခဏရပ်ထားပါတယ်"), time: "1:02:09", light: "#B45309", darkColor: "#FBBF24" },
                { mark: "pause", label: L10n.text("Paused", "ခဏရပ်ထားပါတယ်"), time: "59:59", light: "#B45309", darkColor: "#FBBF24" },
                { mark: "stalled", label: L10n.text("Microphone stopped", "မိုက် ရပ်သွားပါပြီ"), time: "00:42", light: "#B42318", darkColor: "#FCA5A5" }
            ]
            RecordingStrip {
                required property var modelData
                width: parent.width
                height: implicitHeight
                model: QtObject {
                    readonly property string mark: modelData.mark
                    readonly property string label: modelData.label
                    readonly property string elapsedText: modelData.time
                    readonly property string returnText: L10n.text("Return", "ပြန်သွားမယ်")
                    readonly property string accessibleLabel: label + " " + elapsedText + ". " + returnText
                    readonly property color stateColor: dark ? modelData.darkColor : modelData.light
                    readonly property color timeColor: dark ? "#A6B8C9" : "#3C5872"
                    readonly property color returnColor: dark ? "#5FD4DA" : "#1A7278"
                    readonly property color background: dark ? "#13212F" : "white"
                    readonly property color borderColor: dark ? Qt.rgba(1, 1, 1, 0.08) : "#E3EAF0"
                }
            }
        }
    }
}
