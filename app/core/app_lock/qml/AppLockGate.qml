import QtQuick
import Corvella.AppLock

// The gate-chain layer of the app lock: over its child, the lock view while the app is locked, else the
// privacy cover while the window is not in front; the passcode prompt over both. Nothing of the child can be
// reached while it is locked.
// Most starts show none of the three, so each is made the first time it is to show, in the same change that
// shows it (a loader made active loads at once), and then kept for the next time. Each is loaded by its address
// rather than named here: a type named in this file, even inside a component that is never made, is compiled
// with the file at every start.
Item {
    id: gate
    default property alias content: holder.data
    anchors.fill: parent

    AppLockGateModel {
        id: model
        window: gate.Window.window
    }

    Item {
        id: holder
        objectName: gate.objectName + "Content"
        anchors.fill: parent
        enabled: !model.locked
    }

    Loader {
        id: lockView
        anchors.fill: parent
        readonly property bool wanted: model.locked
        active: false
        visible: wanted
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        source: "AppLockView.qml"
        onLoaded: item.objectName = "appLockView"
    }
    Binding {
        target: lockView.item
        when: lockView.item !== null
        property: "prompting"
        value: model.authenticating
    }
    Connections {
        target: lockView.item
        ignoreUnknownSignals: true
        function onUnlockRequested() { model.unlock() }
    }

    Loader {
        anchors.fill: parent
        readonly property bool wanted: !model.locked && model.obscured
        active: false
        visible: wanted
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        source: "PrivacyCover.qml"
        onLoaded: item.objectName = "appPrivacyCover"
    }

    Loader {
        id: passcodePrompt
        anchors.fill: parent
        readonly property bool wanted: model.prompt !== null && model.prompt.open
        active: false
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        source: "PasscodePromptCard.qml"
    }
    Binding {
        target: passcodePrompt.item
        when: passcodePrompt.item !== null
        property: "prompt"
        value: model.prompt
    }
}
