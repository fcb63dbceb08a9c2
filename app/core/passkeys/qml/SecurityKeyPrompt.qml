import QtQuick
import Corvella.Passkeys
import Corvella.Widgets

// The security key prompt over the window, following its state: open while a touch or the PIN is asked for.
// Closing it any other way (Escape, a click beside it) cancels.
PromptPopup {
    id: root
    objectName: "securityKeyPrompt"

    required property SecurityKeyPromptState state

    Connections {
        target: root.state
        function onChanged() { root.follow() }
    }
    // Visible rather than opened: a prompt closed while it is still fading in must close too.
    function follow() {
        if (state.phase === "closed") {
            if (visible)
                close()
            return
        }
        if (!visible)
            open()
        if (state.phase === "pin")
            card.focusPin()
    }
    Component.onCompleted: follow()
    onClosed: {
        card.clearPin()
        if (state.phase !== "closed")
            state.cancel()
    }

    background: PopupCard {}

    contentItem: SecurityKeyPromptCard {
        id: card
        askingPin: root.state.phase === "pin"
        pinProblem: root.state.pinProblem
        onCancelled: root.state.cancel()
        onPinSubmitted: pin => root.state.submitPin(pin)
    }
}
