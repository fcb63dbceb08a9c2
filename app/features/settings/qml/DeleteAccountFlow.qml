import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.Settings

// startDeleteAccountFlow for a page: online only and one at a time, the warning sheet, then the "Deletion
// scheduled" screen over the whole window until the app has signed out. `notice` carries the page's snack bar.
Item {
    id: flow

    property Item page: parent
    readonly property alias flowState: flowState
    signal notice(string text)

    function start() {
        if (!flowState.begin())
            return
        ModalSheets.showAppModalSheet(flow.page || flow, sheetComponent, {
            isScrollControlled: true,
            enableDrag: false,
            backgroundColor: AppTheme.colors.surface,
            sheetRadius: 20,
            properties: { flowState: flowState }
        }).then(reply => {
            flowState.sheetClosed()
            if (!reply)
                return
            flowState.scheduled(reply)
            scheduledComponent.createObject(flow.page ? flow.page.Window.contentItem : flow, { flowState: flowState }).open()
        }, () => flowState.sheetClosed())
    }

    DeleteAccountState {
        id: flowState
        onNotice: (text) => flow.notice(text)
    }

    Component { id: sheetComponent; DeleteAccountSheet { } }
    Component { id: scheduledComponent; DeletionScheduledScreen { } }
}
