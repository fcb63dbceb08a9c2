import QtQuick
import Corvella.AppUpdate
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// Around the signed-in shell: once per prompt, after an update, the welcome sheet with the new version's
// notes at the shell's first quiet moment. Shows its content unchanged.
Item {
    id: prompt
    default property alias content: holder.data
    // Answers whether a sheet may open now.
    property var canShow: null
    // Called just before the sheet opens.
    property var onShownCallback: null

    Item {
        id: holder
        anchors.fill: parent
    }

    WhatsNewRoute { id: whatsNew; context: prompt }

    AppUpdatePromptModel {
        id: flow
        language: L10n.languageCode
        canShowCallback: prompt.canShow
        shownCallback: prompt.onShownCallback
        inWindow: prompt.Window.window !== null
        onSheetWanted: (title, notes) => prompt.showAfterUpdateSheet(title, notes)
    }

    // Compiled when the sheet first opens, named by its file: most starts show none, and its release notes
    // bring the Markdown viewer.
    property Component sheetBody: null

    // Opens the tracked sheet; the run counts as seen once it has closed, however it closed.
    function showAfterUpdateSheet(title, notes) {
        let shown
        try {
            if (!sheetBody)
                sheetBody = Qt.createComponent("AfterUpdateSheet.qml")
            shown = ModalSheets.showTrackedBottomSheet(prompt.Window.window ? prompt.Window.window.contentItem : prompt,
                                                       sheetBody, {
                backgroundColor: AppTheme.colors.surface, sheetRadius: 28, properties: { title: title, notes: notes }
            })
        } catch (error) {
            // Not shown, so not seen: offered again at the next start.
            console.warn("AppUpdatePrompt: cannot open the sheet:", error)
            return
        }
        shown.then(result => {
            flow.sheetClosed()
            if (result === "whatsNew")
                whatsNew.open()
        }, () => flow.sheetClosed())
    }

    // After the first frame, so the shell is on screen before the flow asks whether a sheet may open.
    Component.onCompleted: Qt.callLater(() => flow.begin())
}
