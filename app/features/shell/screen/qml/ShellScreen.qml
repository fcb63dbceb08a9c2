import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Router
import Corvella.Theme
import Corvella.AppRouter
import Corvella.ConnectivityBanner
import Corvella.SidePages
import Corvella.Widgets
import Corvella.Shell
import Corvella.Onboarding
import Corvella.Settings
import Corvella.AppUpdate

// The page around the four tab branches. Below 600 wide: the branch over a bottom bar with the record button
// in its notch, and the recorder panel laid over the bottom edge. From 600: the sidebar at the left, side
// pages over the content, and the recording dock under it. The recorder's expansion lives in the shell's
// state, so it survives a resize across 600; so does each branch's stack of pages.
Rectangle {
    id: shell
    objectName: "ShellScreen"
    color: AppTheme.colors.pageBackground

    readonly property bool wide: width >= 600
    readonly property alias model: shellModel
    readonly property var shellState: shellModel.state
    readonly property bool expanded: shellState.expanded
    readonly property bool rail: SideNavLayout.isRail(shellModel.fold, width, SideNavLayout.collapsed)

    // What the sidebar's rows show: the app's own model unless one is given (previews give samples).
    property QtObject sideNavModel: null

    ShellScreenModel {
        id: shellModel
        windowWidth: shell.width
        onPaletteRequested: {
            paletteLoader.active = true
            paletteLoader.item.show(id => shellModel.runCommand(id))
        }
        onQuitRequested: {
            const window = shell.Window.window
            if (window)
                window.close()
        }
    }

    // Back while the recorder is expanded collapses it; the route stays.
    PopGuard {
        canPop: !shell.expanded
        onPopRefused: shell.shellState.popRefused()
    }

    // Space and Escape for the expanded recorder, looked at before the focused view sees them.
    ShellKeyFilter {
        state: shell.shellState
    }

    // Whether the shell has shown. One built ahead, hidden beneath the splash, takes the window's shortcuts and
    // menus and starts its first-frame work only then; once shown, a page that covers it leaves them as they are.
    property bool revealed: false
    onVisibleChanged: if (visible) revealed = true
    onRevealedChanged: installMenuBar()

    // The window's own shortcuts send the host menu's command ids. They are made with the shell, so that one
    // built ahead has them ready, and take their keys once it shows.
    // A menu bar that another part put on the window (the host program's) brings its own keys, so that each
    // key has one binding.
    readonly property bool ownsWindowKeys: {
        const window = shell.ApplicationWindow.window
        return !window || !window.menuBar || window.menuBar === shell.ownMenuBar
    }
    Instantiator {
        model: shellModel.shortcuts
        delegate: Shortcut {
            required property var modelData
            enabled: shell.revealed && shell.ownsWindowKeys
            sequence: modelData.sequence
            context: Qt.WindowShortcut
            onActivated: shellModel.runCommand(modelData.command)
        }
    }

    // The window's own menus while the shell shows; a window that already has a menu bar keeps it. The bar is
    // made with the shell, hidden inside it, and goes on the window once the shell shows.
    Component {
        id: menuBarComponent
        ShellMenuBar {
            menuList: shellModel.menus
            onChosen: command => shellModel.runCommand(command)
        }
    }
    property MenuBar ownMenuBar: null
    function makeMenuBar() {
        const window = shell.ApplicationWindow.window
        if (!ownMenuBar && window && !window.menuBar)
            ownMenuBar = menuBarComponent.createObject(shell, { visible: false })
    }
    function installMenuBar() {
        makeMenuBar()
        const window = shell.ApplicationWindow.window
        if (revealed && ownMenuBar && window && !window.menuBar) {
            window.menuBar = ownMenuBar
            ownMenuBar.visible = true
        }
    }
    Component.onCompleted: {
        makeMenuBar()
        if (visible)
            revealed = true
    }
    Component.onDestruction: {
        const window = shell.ApplicationWindow.window
        if (ownMenuBar && window && window.menuBar === ownMenuBar)
            window.menuBar = null
        if (ownMenuBar)
            ownMenuBar.destroy()
    }

    // The first-run questions and the what's-new sheet open over the shell.
    OnboardingPromptHost { context: shell }
    RetentionPromptHost { context: shell }

    // After an update, the new version's notes at the first moment no other sheet or first-run step is up.
    AppUpdatePrompt {
        objectName: "appUpdatePrompt"
        canShow: () => shell.shellState.canShowUpdateDialog()
        onShownCallback: () => shell.shellState.updatePromptShown()
    }

    // After the shell's first frame: recoveries, waiting imports and documents, and the first-run prompts.
    property bool firstFrameSeen: false
    Connections {
        target: shell.Window.window
        enabled: shell.revealed && !shell.firstFrameSeen
        function onFrameSwapped() {
            shell.firstFrameSeen = true
            shellModel.firstFrameShown()
        }
    }

    // Made, and compiled, the first time it is asked for: named by its address rather than its type, so that
    // the shell's own compilation does not load the palette's documents.
    Loader {
        id: paletteLoader
        active: false
        source: "qrc:/qt/qml/Corvella/CommandPalette/CommandPalette.qml"
    }

    // ---- Wide: the sidebar ----
    Component {
        id: recordSlotComponent
        Loader {
            source: shellModel.recordSlot
            onLoaded: {
                item.shell = shellModel
                if (item.rail !== undefined)
                    item.rail = Qt.binding(() => shell.rail)
            }
        }
    }
    Loader {
        id: sideNav
        active: shell.wide
        width: active ? SideNavLayout.width(shell.width, shellModel.fold, SideNavLayout.collapsed) : 0
        anchors { left: parent.left; top: parent.top; bottom: dock.top }
        // A given model must be there before the sidebar is made, or it makes its own.
        Component.onCompleted: setSource(AppRouter.sideNavComponent, shell.sideNavModel ? { navModel: shell.sideNavModel } : {})
        onLoaded: {
            item.rail = Qt.binding(() => shell.rail)
            item.currentBranch = Qt.binding(() => shellModel.currentBranch)
            item.place = Qt.binding(() => shellModel.place)
            item.windowWidth = Qt.binding(() => shell.width)
            item.showCapture = Qt.binding(() => !shell.shellState.busy)
            item.recordSlot = recordSlotComponent
        }
    }

    // ---- The common body ----
    Item {
        id: body
        anchors {
            left: sideNav.active ? sideNav.right : parent.left
            right: parent.right
            top: parent.top
            bottom: shell.wide ? dock.top : bottomBar.top
        }

        ConnectivityBanner {
            anchors.fill: parent

            Item {
                anchors.fill: parent

                StackLayout {
                    id: branches
                    anchors { left: parent.left; right: parent.right; top: parent.top }
                    // The collapsed panel never covers the end of the content.
                    height: parent.height - (shell.wide || shell.expanded ? 0 : shellModel.state.panelHeight)
                    currentIndex: shellModel.currentBranch

                    Repeater {
                        model: AppRouter.router.branchCount
                        NavigatorView {
                            required property int index
                            objectName: "branch" + index
                            navigator: AppRouter.router.branchNavigator(index)
                            pageDelegate: Component { AppPage {} }
                        }
                    }
                }

                SheetScrimLayer {
                    objectName: "shellScrim"
                    anchors.fill: parent
                    visible: !shell.wide
                    shown: !shell.wide && shell.expanded
                    reducedMotion: !SidePages.animate
                    tapAction: () => shell.shellState.expanded = false
                }
            }
        }

        // ---- Narrow: the recorder panel over the bottom edge ----
        Loader {
            id: panel
            objectName: "recorderPanelSlot"
            active: !shell.wide
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            source: shellModel.recorderPanel
            onLoaded: {
                item.shell = shellModel
                shell.shellState.setPanel(item)
            }
            onActiveChanged: if (!active) shell.shellState.setPanel(null)
            onHeightChanged: Qt.callLater(() => { if (panel.item) shell.shellState.reportPanelHeight(panel.height) })
        }
    }

    // ---- Narrow: the bottom bar and its record button ----
    // The bar is made only for the narrow layout: a wide window never shows it. It is named by its file, so
    // that a wide window does not compile it either, nor load the shapes module it draws its notch with.
    Loader {
        id: bottomBar
        objectName: "bottomBarSlot"
        active: !shell.wide
        height: shell.wide ? 0 : 64
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        source: "ShellBottomBar.qml"
        onLoaded: {
            item.reducedMotion = Qt.binding(() => !SidePages.animate)
            item.items = Qt.binding(() => shellModel.bottomBarItems)
            item.currentBranch = Qt.binding(() => shellModel.currentBranch)
            item.dimmed = Qt.binding(() => shell.expanded)
            item.itemTapped.connect(branch => shell.shellState.switchTab(branch))
            item.dimmedTapped.connect(() => { shell.shellState.expanded = false })
        }
    }
    Loader {
        id: recordButton
        objectName: "recordButtonSlot"
        active: !shell.wide && !shellModel.sheetOpen && !shell.expanded
        anchors { horizontalCenter: bottomBar.horizontalCenter; verticalCenter: bottomBar.top }
        source: shellModel.recordButton
        onLoaded: item.shell = shellModel
    }

    // What the record button, the record slot and the record command share; lives as long as the shell.
    Loader {
        id: recordFlowHost
        objectName: "recordFlowHostSlot"
        source: shellModel.recordFlowHost
        onLoaded: item.shell = shellModel
    }

    // ---- Wide: the recording dock under the content ----
    Loader {
        id: dock
        objectName: "dockSlot"
        active: shell.wide
        height: active && item ? item.height : 0
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        source: shellModel.dock
        onLoaded: {
            item.shell = shellModel
            shell.shellState.setPanel(item)
        }
        onActiveChanged: if (!active) shell.shellState.setPanel(null)
    }
}
