import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Community
import Corvella.L10n
import Corvella.Widgets

// One tab's threads: the skeleton on the first load, the status view when it failed, the empty state, or the
// cards with the row that loads the next page when it comes into view; the floating "New …" button except on
// news. Opening a thread or the form reads the list again when this page is on top once more.
Item {
    id: tab

    property string type: ""
    readonly property alias model: threads

    ThreadListModel {
        id: threads
        type: tab.type
    }
    CommunityRoutes {
        id: routes
        onReturned: threads.refresh()
    }

    CommunitySkeleton {
        anchors.fill: parent
        visible: !threads.loaded && !threads.hasError
        shape: "threadCards"
    }
    AppStatusView {
        id: status
        anchors.fill: parent
        visible: !threads.loaded && threads.hasError
        featureName: L10n.text("Community", "အသိုင်းအဝိုင်း")
        retryAction: () => threads.retry()
        Component.onCompleted: status.model.setErrorParts(threads.errorTransient, threads.errorMessage)
        Connections {
            target: threads
            function onStateChanged() { status.model.setErrorParts(threads.errorTransient, threads.errorMessage) }
        }
    }
    CommunityEmpty {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: threads.loaded && threads.count === 0
        title: threads.emptyTitle
        subtitle: threads.emptySubtitle
        icon: Qt.resolvedUrl("icons/" + threads.iconName + ".svg")
    }
    ListView {
        id: list
        objectName: "threadList"
        anchors.fill: parent
        visible: threads.loaded && threads.count > 0
        topMargin: 12
        leftMargin: 16
        rightMargin: 16
        bottomMargin: 96
        spacing: 12
        model: threads
        clip: true
        ScrollBar.vertical: ScrollBar {}
        delegate: ThreadCard {
            width: list.width - list.leftMargin - list.rightMargin
            onTapped: routes.open("/community/thread/" + threadId)
        }
        footer: Item {
            width: list.width - list.leftMargin - list.rightMargin
            height: threads.moreRow ? 60 : 0
            visible: threads.moreRow
            onVisibleChanged: if (visible) threads.moreRowShown()
            Component.onCompleted: if (visible) threads.moreRowShown()
            Button {
                objectName: "showMore"
                anchors.centerIn: parent
                visible: threads.loadFailed
                flat: true
                text: L10n.text("Show more", "နောက်ထပ် ပြမယ်", "community thread list")
                onClicked: threads.loadMore()
            }
            Spinner {
                anchors.centerIn: parent
                visible: !threads.loadFailed
                running: visible
                color: AppTheme.community.accent
            }
        }
        onAtYEndChanged: if (atYEnd && threads.moreRow) threads.moreRowShown()
    }
    Button {
        id: newButton
        objectName: "newThreadButton"
        visible: threads.postable && (threads.loaded || threads.hasError)
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        implicitHeight: 48
        text: "+  " + threads.newThreadLabel
        font.weight: Font.Bold
        background: Rectangle { radius: 16; color: AppTheme.community.ctaFill }
        contentItem: Text {
            text: newButton.text
            font: newButton.font
            color: AppTheme.community.ctaInk
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
        }
        onClicked: routes.open("/community/new?type=" + encodeURIComponent(tab.type))
    }
}
