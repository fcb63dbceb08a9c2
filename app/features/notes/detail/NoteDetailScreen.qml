import QtQuick
import QtQuick.Window
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.SidePages
import Corvella.AppRouter

// The page of one note. The router opens it for "/note/<id>"; the notes list's pane opens it with a close
// action, which takes the place of the back button and of the Ask AI column. What shows when is decided by
// NoteDetailScreenState; this view lays it out.
FocusScope {
    id: screen
    objectName: "NoteDetailScreen"

    property string noteId: ""
    property bool fresh: false
    property bool lowVolume: false
    // Given only by the notes list's pane: leaving the page calls it.
    property var closeAction: null
    readonly property alias pageState: pageState
    readonly property bool dark: AppTheme.dark

    focus: true

    function leave() {
        if (typeof closeAction === "function") {
            closeAction()
            return
        }
        const router = AppRouter.router
        if (!router)
            return
        if (router.canPop())
            router.pop()
        else
            router.go("/")
    }

    NoteDetailScreenState {
        id: pageState
        noteId: screen.noteId
        fresh: screen.fresh
        lowVolume: screen.lowVolume
        inPane: typeof screen.closeAction === "function"
        windowWidth: screen.Window.width > 0 ? screen.Window.width : screen.width
        // The side-page area's width inside one, the window's outside.
        availableWidth: screen.SidePageArea.width > 0 ? screen.SidePageArea.width : screen.width
        insideSidePage: screen.SidePageArea.inside
        onLeaveRequested: screen.leave()
        onDiscardConfirmationRequested: {
            ConfirmDialog.show(screen, {
                title: L10n.text("Discard your changes?", "ပြင်ထားတာတွေကို မသိမ်းဘဲ ထားခဲ့မလား။"),
                message: L10n.text("Your changes aren't saved yet. If you leave now, they're lost.",
                                   "ပြင်ထားတာတွေကို မသိမ်းရသေးပါ။ အခု ထွက်လိုက်ရင် ပျောက်သွားပါမယ်။"),
                confirmLabel: L10n.text("Discard", "မသိမ်းတော့ဘူး", "note page"),
                cancelLabel: L10n.text("Keep editing", "ဆက်ပြင်မယ်"),
                isDestructive: true
            }).then(discard => pageState.answerDiscard(discard))
        }
    }

    PopGuard {
        canPop: pageState.canPop
        onPopRefused: pageState.handleBack()
    }

    Shortcut {
        sequence: "Ctrl+J"
        autoRepeat: true
        context: Qt.WindowShortcut
        enabled: screen.activeFocus || screen.focus
        onActivated: pageState.toggleAi()
    }

    Component.onCompleted: Qt.callLater(() => pageState.arrive(screen))

    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.pageBackground
    }

    Loader {
        id: statusLoader
        objectName: "noteStatusView"
        anchors.fill: parent
        active: pageState.view !== NoteDetailScreenState.Page
        sourceComponent: NoteStatusScaffold {
            page: pageState
            showBack: !pageState.inPane
        }
    }

    Loader {
        id: pageLoader
        objectName: "notePage"
        anchors.fill: parent
        active: pageState.view === NoteDetailScreenState.Page
        sourceComponent: NotePage {
            page: pageState
        }
    }
}
