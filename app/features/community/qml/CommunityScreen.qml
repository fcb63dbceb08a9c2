import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Community
import Corvella.L10n
import Corvella.Widgets

// The community at "/community" (the shell's tab) and "/community/hub": the pill tabs from the configuration,
// one page per tab (the guides or a type's threads), kept while the screen shows; without tabs, the empty
// state.
Rectangle {
    id: screen
    objectName: "CommunityScreen"

    readonly property alias model: screenModel

    color: AppTheme.colors.pageBackground

    CommunityScreenModel { id: screenModel }
    CommunityRoutes { id: routes }

    Item {
        id: bar
        width: parent.width
        height: 56
        AppBarIcon {
            objectName: "communityBack"
            visible: routes.canGoBack
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
            tooltip: L10n.text("Back", "နောက်သို့")
            tapAction: () => routes.back()
        }
        Text {
            anchors.centerIn: parent
            text: L10n.text("Community", "အသိုင်းအဝိုင်း")
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
        }
        OfflineAppBarIcon {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    ListView {
        id: pills
        objectName: "communityTabs"
        anchors.top: bar.bottom
        width: parent.width
        height: screenModel.tabs.length > 0 ? 56 : 0
        visible: screenModel.tabs.length > 0
        orientation: ListView.Horizontal
        leftMargin: 16
        rightMargin: 16
        spacing: 8
        clip: true
        model: screenModel.tabs
        currentIndex: screenModel.currentIndex
        delegate: Rectangle {
            id: chip
            required property var modelData
            required property int index
            readonly property bool selected: index === screenModel.currentIndex
            objectName: "communityTab"
            property string key: modelData.key
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            implicitWidth: chipRow.implicitWidth + 28
            height: 48
            radius: 24
            color: selected ? AppTheme.community.accent : AppTheme.community.card
            border.width: selected ? 0 : 1
            border.color: AppTheme.community.cardBorder
            Behavior on color { ColorAnimation { duration: 220 } }
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label
            Accessible.checked: selected
            RowLayout {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                TintedIcon {
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                    source: Qt.resolvedUrl("icons/" + chip.modelData.icon + ".svg")
                    color: chip.selected ? AppTheme.community.ctaInk : AppTheme.community.muted
                }
                Text {
                    text: chip.modelData.label
                    font.pixelSize: 14
                    font.weight: chip.selected ? Font.Bold : Font.Normal
                    color: chip.selected ? AppTheme.community.ctaInk : AppTheme.colors.textPrimary
                }
            }
            TapHandler { onTapped: screenModel.currentIndex = chip.index }
        }
    }
    SwipeView {
        id: pages
        objectName: "communityPages"
        anchors.top: pills.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: screenModel.tabs.length > 0
        clip: true
        currentIndex: screenModel.currentIndex
        onCurrentIndexChanged: screenModel.currentIndex = currentIndex
        Repeater {
            model: screenModel.tabs
            Loader {
                required property var modelData
                active: true
                sourceComponent: modelData.guides ? guidesPage : threadsPage
                property string tabType: modelData.type
            }
        }
    }
    Component {
        id: guidesPage
        GuideList {}
    }
    Component {
        id: threadsPage
        ThreadListTab { type: parent ? parent.tabType : "" }
    }
    CommunityEmpty {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: screenModel.tabs.length === 0
        icon: Qt.resolvedUrl("icons/bubbles.svg")
        title: L10n.text("Nothing to show here yet", "ဒီမှာ ပြစရာ မရှိသေးပါ")
    }
}
