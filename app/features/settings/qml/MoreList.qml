import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.SidePages
import Corvella.NotificationBell
import Corvella.Settings

// The settings list: "More" standing alone, or "Settings" as the left pane of the settings frame with the
// open page's row tinted (`selectedRow`). Every settings page is opened from here.
Rectangle {
    id: list

    property string selectedRow: ""
    readonly property alias listState: listState
    readonly property bool inPane: selectedRow !== ""
    property real windowWidth: Window.window ? Window.window.width : width
    readonly property real margin: inPane ? 16 : 20

    objectName: "moreList"
    color: AppTheme.colors.pageBackground

    function openPage(path) {
        SidePages.openSettingsPage(path, list.windowWidth)
    }
    function push(path) {
        if (AppRouter.router)
            AppRouter.router.push(path)
    }
    function openWeb(page) {
        if (!listState.openWebPage(page))
            AppToast.error(list, L10n.text("Couldn't open that link. Try again, or reach us another way.",
                                           "ဒီလင့်ခ်ကို ဖွင့်လို့ မရပါ။ ထပ်စမ်းကြည့်ပါ၊ ဒါမှမဟုတ် တခြားနည်းနဲ့ ဆက်သွယ်ပါ။"))
    }
    function openTour() {
        list.push("/tour?from=more")
        listState.tourClosed()
    }
    function showFeedback() {
        ModalSheets.showTrackedBottomSheet(list, Qt.createComponent("FeedbackSheet.qml"),
                                           { backgroundColor: AppTheme.colors.surface, sheetRadius: 20 })
    }
    function showContact() {
        ModalSheets.showTrackedBottomSheet(list, Qt.createComponent("ContactSheetBody.qml"),
                                           { backgroundColor: AppTheme.colors.surface, sheetRadius: 20 })
    }
    function copyVersion() {
        listState.copyVersionLine()
        AppToast.success(list, L10n.text("Copied", "ကူးယူပြီးပါပြီ"))
    }
    function pullToRefresh() {
        if (!listState.refresh())
            AppToast.offline(list)
    }

    MoreListState {
        id: listState
        selectedRow: list.selectedRow
    }

    Flickable {
        id: flick
        objectName: "moreListFlick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {}
        Component.onCompleted: contentY = Math.max(0, Math.min(listState.startOffset(), contentHeight - height))
        onContentYChanged: if (contentY >= 0) listState.saveOffset(contentY)
        onDragEnded: if (contentY < -64) list.pullToRefresh()

        Spinner {
            objectName: "moreRefreshSpinner"
            visible: listState.refreshing || flick.contentY < -24
            anchors.horizontalCenter: parent.horizontalCenter
            y: -flick.contentY / 2 - 12
            width: 24
            height: 24
        }

        Column {
            id: content
            objectName: "moreListContent"
            width: list.inPane ? list.width - 2 * list.margin
                               : SettingsLayout.aloneContentWidth(list.width - 2 * list.margin, list.windowWidth)
            x: (list.width - width) / 2
            y: 16
            spacing: 24

            MoreListHeader {
                width: parent.width
                windowWidth: list.windowWidth
                listState: listState
                onOpenAccount: list.openPage("/settings/account")
            }
            MoreListSections {
                width: parent.width
                listState: listState
                host: list
            }
            MoreListFooter {
                width: parent.width
                versionLine: listState.versionLine
                onOpenWeb: (page) => list.openWeb(page)
                onOpenWhatsNew: list.openPage("/settings/whats-new")
                onCopyVersion: list.copyVersion()
            }
        }
    }
}
