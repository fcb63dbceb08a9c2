import QtQuick
import Corvella.SignOut

// The gate-chain layer that watches for an expired session. It draws nothing of its own and always shows its
// child; the blocking dialog goes on the window's overlay when the session expires.
Item {
    id: listener
    default property alias content: holder.data
    anchors.fill: parent

    property Component dialogComponent: null

    Item {
        id: holder
        objectName: listener.objectName + "Content"
        anchors.fill: parent
    }

    SessionExpiredListenerModel {
        id: model
        overlayAvailable: listener.Window.window !== null
        onDialogRequested: hasUnsentWork => {
            // The dialog's component is made only when a session expires: it brings the card and shadow
            // effects, which the app's first frame should not wait for.
            if (!listener.dialogComponent)
                listener.dialogComponent = Qt.createComponent("SessionExpiredDialog.qml")
            const dialog = listener.dialogComponent.createObject(listener, { hasUnsentWork: hasUnsentWork })
            dialog.closed.connect(() => {
                const acknowledged = dialog.acknowledged
                dialog.destroy()
                model.dialogClosed(acknowledged)
            })
            dialog.open()
        }
    }
}
