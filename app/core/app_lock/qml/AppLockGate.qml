import QtQuick
import Corvella.AppLock

// The gate-chain layer of the app lock: over its child, the lock view while the app is locked, else the
// privacy cover while the window is not in front; the passcode prompt over both. Nothing of the child can be
// reached while it is locked.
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

    AppLockView {
        objectName: "appLockView"
        anchors.fill: parent
        visible: model.locked
        prompting: model.authenticating
        onUnlockRequested: model.unlock()
    }

    PrivacyCover {
        objectName: "appPrivacyCover"
        anchors.fill: parent
        visible: !model.locked && model.obscured
    }

    PasscodePromptCard {
        anchors.fill: parent
        prompt: model.prompt
    }
}
