import QtQuick
import Corvella.Processing
import Corvella.Widgets
import Corvella.SidePages

// The full-window page that appends a recording to a note and shows how far it is. Only Cancel (after its
// confirmation) or the end of the work closes it: the back action is refused.
ProcessingView {
    id: root

    // Set by the route: the recording waiting to be appended.
    property string requestId: ""

    model: controller
    onRetryRequested: controller.start()
    onCancelRequested: askToCancel()

    ProcessingScreenController {
        id: controller
        objectName: "processingController"
        requestId: root.requestId
    }

    PopGuard { canPop: false }

    // The work starts once the page has been shown.
    Component.onCompleted: Qt.callLater(controller.start)

    function askToCancel() {
        ConfirmDialog.show(root, {
            title: controller.cancelTitle,
            message: controller.cancelMessage,
            confirmLabel: controller.cancelConfirmLabel,
            iconText: "\u2715",
            isDestructive: true,
            tone: DialogStyle.Red
        }).then(confirmed => {
            if (confirmed && !controller.closed)
                controller.confirmCancel()
        })
    }
}
