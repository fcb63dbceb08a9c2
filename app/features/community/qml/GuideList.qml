import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Community
import Corvella.L10n
import Corvella.Widgets

// The learning guides: the skeleton while nothing is known, the status view after a failed first load, the
// empty state, or the cards, under the stale notice when a refresh failed while they showed.
Item {
    id: guideList

    readonly property alias model: guides

    GuideListModel { id: guides }
    CommunityRoutes { id: routes }

    CommunitySkeleton {
        anchors.fill: parent
        visible: !guides.known && !guides.hasError
        shape: "guideCards"
    }
    AppStatusView {
        id: status
        anchors.fill: parent
        visible: !guides.known && guides.hasError
        featureName: L10n.text("Learn", "လေ့လာရန်", "learning area")
        retryAction: () => guides.retry()
        Component.onCompleted: status.model.setErrorParts(guides.errorTransient, guides.errorMessage)
        Connections {
            target: guides
            function onChanged() { status.model.setErrorParts(guides.errorTransient, guides.errorMessage) }
        }
    }
    CommunityEmpty {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: guides.known && guides.guides.length === 0
        icon: Qt.resolvedUrl("icons/book.svg")
        title: L10n.text("No guides yet", "လမ်းညွှန် မရှိသေးပါ")
        subtitle: L10n.text("Tips and tutorials will show up here.", "အကြံပြုချက်တွေနဲ့ သင်ခန်းစာတွေ ဒီမှာ ပေါ်လာပါမယ်။")
    }
    ListView {
        id: list
        objectName: "guideCards"
        anchors.fill: parent
        visible: guides.known && guides.guides.length > 0
        topMargin: 12
        leftMargin: 16
        rightMargin: 16
        bottomMargin: 24
        spacing: 12
        clip: true
        model: guides.guides
        ScrollBar.vertical: ScrollBar {}
        header: Item {
            width: list.width - list.leftMargin - list.rightMargin
            height: guides.stale ? notice.implicitHeight + 12 : 0
            visible: guides.stale
            Rectangle {
                id: notice
                objectName: "staleNotice"
                width: parent.width
                implicitHeight: noticeRow.implicitHeight + 16
                radius: 12
                color: Qt.rgba(AppTheme.community.warn.r, AppTheme.community.warn.g, AppTheme.community.warn.b, 0.12)
                RowLayout {
                    id: noticeRow
                    x: 12
                    y: 8
                    width: parent.width - 24
                    spacing: 8
                    TintedIcon {
                        Layout.preferredWidth: 18
                        Layout.preferredHeight: 18
                        source: Qt.resolvedUrl("icons/cloud-off.svg")
                        color: AppTheme.community.warn
                    }
                    Text {
                        Layout.fillWidth: true
                        text: L10n.text("Couldn't refresh. Showing what was loaded earlier.", "အသစ်ပြန်ယူလို့ မရပါ။ အရင်က ရထားတာတွေကို ပြထားပါတယ်။")
                        font: AppTheme.bodySmall.font
                        color: AppTheme.colors.textPrimary
                        wrapMode: Text.Wrap
                    }
                    Button {
                        objectName: "staleRetry"
                        Layout.minimumWidth: 44
                        Layout.minimumHeight: 44
                        flat: true
                        enabled: !guides.loading
                        text: L10n.text("Try again", "ထပ်စမ်းမယ်", "learn guides notice")
                        onClicked: guides.retry()
                    }
                }
            }
        }
        delegate: GuideCard {
            required property var modelData
            width: list.width - list.leftMargin - list.rightMargin
            guide: modelData
            onTapped: routes.open("/community/guide/" + encodeURIComponent(modelData.slug))
        }
    }
}
