import QtQuick
import Corvella.AppLock

// The gate-chain layer of the app lock: over its child, the lock view while the app is locked, else the
// privacy cover while the window is not in front; the passcode prompt over both. Nothing of the child can be
// reached while it is locked.
// Most starts show none of the three, so each is made the first time it is to show, in the same change that
// shows it (a loader made active loads at once), and then kept for the next time.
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
        anchors.fill: parent
        readonly property bool wanted: model.locked
        active: false
        visible: wanted
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        sourceComponent: AppLockView {
            objectName: "appLockView"
            prompting: model.authenticating
            onUnlockRequested: model.unlock()
        }
    }

    Loader {
        anchors.fill: parent
        readonly property bool wanted: !model.locked && model.obscured
        active: false
        visible: wanted
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        sourceComponent: PrivacyCover {
            objectName: "appPrivacyCover"
        }
    }

    Loader {
        anchors.fill: parent
        readonly property bool wanted: model.prompt !== null && model.prompt.open
        active: false
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        sourceComponent: PasscodePromptCard {
            prompt: model.prompt
        }
    }
}
