import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat
import Corvella.MicPrime

// "Ask by voice": absent unless the remote switch offers it; inert in the composer's tap mode. A tap records
// a spoken question in the recorder sheet (after the microphone privacy sheet when that is due) and hands its
// trimmed transcript on; nothing is asked by itself.
AppBarIcon {
    id: button

    property var transcriptAction: null
    property bool inert: false

    ChatToolsState {
        id: switches
        context: button
    }
    // The privacy sheet comes first when it is due; the recorder opens only once it let the microphone start.
    property bool awaitingPrime: false
    MicPrivacyPrimeHost {
        id: prime
        context: button
    }
    Connections {
        target: prime.gate
        function onDecided(mayStart) {
            if (!button.awaitingPrime)
                return
            button.awaitingPrime = false
            if (mayStart && button.visible)
                ChatSheets.showVoiceRecorderSheet(button).then(outcome => button.takeOutcome(outcome))
        }
    }

    readonly property bool voiceOffered: switches.voiceInputOn

    objectName: "chatMicButton"
    visible: voiceOffered
    width: visible ? implicitWidth : 0
    iconSource: Qt.resolvedUrl("icons/mic.svg")
    color: AppTheme.colors.textSecondary
    tooltip: L10n.text("Ask by voice", "အသံဖြင့် မေးမယ်")
    tapAction: inert ? null : () => {
        switches.recordVoiceUsed()
        button.awaitingPrime = true
        prime.gate.request()
    }

    function takeOutcome(outcome) {
        if (!button.visible || !outcome)
            return
        if (outcome.micDenied)
            ChatViews.showMicrophoneOff(button)
        else if (outcome.failed)
            AppToast.error(button, L10n.text("Couldn't process that — try again", "လုပ်ဆောင်လို့ မရပါ — ထပ်ကြိုးစားပါ"))
        else if (typeof outcome.text === "string" && outcome.text.trim() !== "" && typeof button.transcriptAction === "function")
            button.transcriptAction(outcome.text.trim())
    }
}
