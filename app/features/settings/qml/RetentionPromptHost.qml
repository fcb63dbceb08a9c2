import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Settings

// Draws the one-time keep-recordings prompt for the shell's first-run chain; "Choose a keep period" then opens
// the keep-recordings sheet over the same view.
Item {
    id: host

    property Item context: parent

    RetentionPromptLink {
        id: link
        onPromptWanted: host.showPrompt()
    }
    KeepRecordingsPicker {
        id: picker
        onNotice: (text) => AppToast.success(host.context, text)
    }

    function showPrompt() {
        ModalSheets.showTrackedBottomSheet(host.context, Qt.createComponent("RetentionPromptBody.qml"), {
            backgroundColor: AppTheme.colors.surface,
            sheetRadius: 20
        }).then(result => {
            link.answer()
            if (result === "choose" && host.context)
                picker.show(host.context)
        }, () => link.answer())
    }
}
