import QtQuick
import Corvella.Widgets
import Corvella.Onboarding

// Draws the onboarding prompts the app asks for (the language welcome, the survey, the what's-new sheet) over
// the given view, and hands back how each closed.
Item {
    id: root

    // The view the prompts open over.
    property Item context: parent
    readonly property alias bridge: bridge

    OnboardingPromptBridge { id: bridge }

    Connections {
        target: bridge.prompts
        function onLanguageWelcomeWanted() {
            const dialog = root.prompt("LanguageWelcomeDialog.qml").createObject(root.context)
            dialog.closed.connect(() => {
                const name = dialog.result
                try { dialog.destroy() } catch (error) {}
                bridge.prompts.answer(name === undefined ? null : name)
            })
            dialog.open()
        }
        function onPreferencesWanted() {
            ModalSheets.showTrackedBottomSheet(root.context, root.prompt("PostSignupPreferencesSheet.qml"), {
                isDismissible: false,
                enableDrag: false,
                inset: false,
                backgroundColor: "transparent"
            }).then(result => bridge.prompts.answer(result === true))
        }
        function onWhatsNewWanted(rows) {
            ModalSheets.showTrackedBottomSheet(root.context, root.prompt("WhatsNewSheet.qml"), {
                inset: false,
                properties: { rows: rows }
            }).then(result => bridge.prompts.answer(result))
        }
    }

    // The prompts are compiled the first time one is asked for (most starts ask for none), so they are named
    // by their files rather than by their types, which would load them with this host.
    property var madePrompts: ({})
    function prompt(file) {
        if (!madePrompts[file])
            madePrompts[file] = Qt.createComponent(file)
        return madePrompts[file]
    }
}
