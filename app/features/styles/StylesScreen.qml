import QtQuick
import Corvella.Styles
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.SidePages
import Corvella.AppRouter

// "My Styles" at "/styles": the user's library, the catalogue to add from and the custom styles, in three
// tabs. The screen opens on the first; a tab is made anew each time it is shown, so its filter starts at "All".
Rectangle {
    id: screen
    objectName: "StylesScreen"

    property int currentTab: 0
    readonly property alias state_: styles
    readonly property bool wide: width >= 600
    readonly property real columnWidth: wide ? Math.min(width, 720) : width
    readonly property Item tabItem: tabLoader.item

    color: AppTheme.colors.pageBackground

    StylesScreenState {
        id: styles
        view: screen
    }

    function showTab(index) {
        currentTab = Math.max(0, Math.min(2, index))
    }

    // The actions of one style's card; the chosen one runs once the sheet has closed.
    function openActions(card, row) {
        ModalSheets.showAppModalSheet(card, actionsSheet, {
            isScrollControlled: true,
            sheetRadius: 24,
            backgroundColor: AppTheme.components.sheetBackground,
            properties: { item: row }
        }).then(action => {
            if (action === "default")
                styles.setAsDefault(row.id, row.name)
            else if (action === "edit")
                editCustom(row)
            else if (action === "remove")
                removeOrDelete(row)
        })
    }
    function editCustom(row) {
        const style = styles.customStyleRow(row.id)
        if (style && style.id)
            StyleSheets.showCustomStyleForm(screen, style)
    }
    function removeOrDelete(row) {
        if (!row.custom) {
            styles.removeFromLibrary(row.id, row.name)
            return
        }
        ConfirmDialog.show(screen, {
            title: L10n.text("Delete custom style?", "ကိုယ်ပိုင်ပုံစံကို ဖျက်မလား။"),
            message: "\"" + row.name + "\"" + L10n.text(" will be permanently removed.", " ကို အပြီးတိုင် ဖယ်ရှားပါမယ်။"),
            confirmLabel: L10n.text("Delete", "ဖျက်မယ်"),
            iconText: "\u2715",
            isDestructive: true
        }).then(confirmed => {
            if (confirmed && styles)
                styles.deleteCustom(row.id, row.name)
        })
    }

    Component {
        id: actionsSheet
        StyleActionsSheet {}
    }

    Column {
        id: head
        width: parent.width
        Item {
            width: parent.width
            height: 56
            AppBarIcon {
                objectName: "stylesBack"
                visible: !screen.PaneRoot.present
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                iconText: "\u2190"
                tooltip: L10n.text("Back", "နောက်သို့")
                tapAction: () => {
                    const router = AppRouter.router
                    if (router)
                        router.pop()
                }
            }
            Text {
                anchors.centerIn: parent
                text: L10n.text("My Styles", "ကျွန်ုပ်၏ ပုံစံများ", "styles screen")
                color: AppTheme.colors.onSurface
                font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
            }
        }
        StylesTabBar {
            objectName: "stylesTabs"
            x: (parent.width - width) / 2
            width: screen.columnWidth
            labels: [L10n.text("My Library", "ကျွန်ုပ်၏ စာကြည့်တိုက်"), L10n.text("Browse & Add", "ကြည့်ပြီး ထည့်မယ်"),
                     L10n.text("Create Custom", "ကိုယ်ပိုင် ဖန်တီးမယ်")]
            currentIndex: screen.currentTab
            onChose: index => screen.showTab(index)
        }
    }

    Loader {
        id: tabLoader
        anchors.top: head.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        x: (parent.width - width) / 2
        width: screen.columnWidth
        sourceComponent: screen.currentTab === 0 ? libraryTab : screen.currentTab === 1 ? catalogTab : customTab
    }
    // A swipe across the body moves to the tab beside.
    DragHandler {
        id: swipe
        target: null
        xAxis.enabled: true
        yAxis.enabled: false
        onActiveChanged: {
            if (active)
                return
            const dx = centroid.position.x - centroid.pressPosition.x
            if (Math.abs(dx) > 80)
                screen.showTab(screen.currentTab + (dx < 0 ? 1 : -1))
        }
    }

    Component {
        id: libraryTab
        MyLibraryTab {
            screenState: styles
            openActions: screen.openActions
            onBrowseRequested: screen.showTab(1)
        }
    }
    Component {
        id: catalogTab
        BrowseCatalogTab {}
    }
    Component {
        id: customTab
        CreateCustomTab {
            screenState: styles
            openActions: screen.openActions
        }
    }
}
