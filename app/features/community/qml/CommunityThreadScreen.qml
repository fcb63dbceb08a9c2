import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Community
import Corvella.L10n
import Corvella.Widgets

// One community thread at "/community/thread/:id": the post with its vote, title, author and body, then every
// reply; the composer at the bottom, or the locked notice. The skeleton while nothing is shown yet, the status
// view when the first load failed, and the missing-post view. Votes, replies, marks and the actions menu ask
// for the network first.
Rectangle {
    id: screen
    objectName: "CommunityThreadScreen"

    property string threadId: ""
    readonly property alias model: threadPage
    readonly property alias list: replies

    color: AppTheme.colors.pageBackground

    CommunityRoutes { id: routes }
    ThreadActions { id: actions; host: screen; thread: threadPage }

    function vote(type, id) {
        if (!threadPage.canVote(id) || !AppToast.requireOnline(screen))
            return
        threadPage.toggleVote(type, id)
    }
    function send() {
        if (!threadPage.canPost() || !AppToast.requireOnline(screen))
            return
        threadPage.postReply()
    }
    function mark(id) {
        if (!threadPage.canMark() || !AppToast.requireOnline(screen))
            return
        threadPage.markAnswer(id)
    }
    // Jumps to the end after the frame, then glides there again for the items laid out only after the jump.
    function scrollToEnd() {
        Qt.callLater(() => {
            if (!replies.visible)
                return
            replies.positionViewAtEnd()
            settle.restart()
        })
    }
    Timer {
        id: settle
        interval: 60
        onTriggered: {
            if (!replies.visible)
                return
            glide.from = replies.contentY
            glide.to = Math.max(replies.originY, replies.originY + replies.contentHeight - replies.height)
            glide.start()
        }
    }
    NumberAnimation { id: glide; target: replies; property: "contentY"; duration: 200; easing.type: Easing.OutCubic }

    Item {
        id: bar
        width: parent.width
        height: 56
        AppBarIcon {
            objectName: "threadBack"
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
            text: threadPage.typeTitle
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
        }
        AppBarIcon {
            id: moreButton
            objectName: "threadActions"
            visible: threadPage.found
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/more-horiz.svg")
            tooltip: L10n.text("More actions", "နောက်ထပ် လုပ်ဆောင်ချက်များ")
            tapAction: () => actions.show(threadPage.mine, threadPage.threadId, "thread", moreButton)
        }
    }
    CommunitySkeleton {
        anchors.top: bar.bottom
        width: parent.width
        visible: threadPage.loading && !threadPage.found
        shape: "thread"
    }
    // The failure and missing views are made only when one shows: almost every opening ends in the thread,
    // and making them up front (buttons and all) came before the page's first frame.
    Loader {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: !(threadPage.loading && !threadPage.found) && threadPage.hasError
        sourceComponent: AppStatusView {
            id: status
            featureName: L10n.text("Community", "အသိုင်းအဝိုင်း", "community area")
            retryAction: () => threadPage.retry()
            function showError() { status.model.setErrorParts(threadPage.errorTransient, threadPage.errorMessage) }
            Component.onCompleted: showError()
            Connections {
                target: threadPage
                function onChanged() { status.showError() }
            }
        }
    }
    Loader {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        active: !threadPage.loading && !threadPage.hasError && !threadPage.found
        sourceComponent: CommunityEmpty {
            objectName: "threadMissing"
            icon: Qt.resolvedUrl("icons/bubbles.svg")
            title: L10n.text("This post is no longer available", "ဒီပို့စ် မရှိတော့ပါ")
            actionLabel: L10n.text("Go back", "နောက်သို့", "community thread")
            action: () => routes.back()
        }
    }
    ListView {
        id: replies
        objectName: "threadList"
        anchors.top: bar.bottom
        anchors.bottom: bottomBar.top
        width: parent.width
        visible: threadPage.found && !threadPage.hasError
        clip: true
        spacing: 12
        model: threadPage
        bottomMargin: 16
        ScrollBar.vertical: ScrollBar {}
        header: ThreadPost {
            x: (replies.width - width) / 2
            width: Math.min(replies.width - 32, 720)
            page: threadPage
            active: replies.visible
            onVoteTapped: screen.vote("thread", threadPage.threadId)
        }
        delegate: ThreadReplyTile {
            id: replyTile
            x: (replies.width - width) / 2
            width: Math.min(replies.width - 32, 720)
            marking: threadPage.marking === replyTile.replyId
            active: replies.visible
            onVoteTapped: screen.vote("reply", replyTile.replyId)
            onMarkTapped: screen.mark(replyTile.replyId)
            onActionsTapped: actions.show(replyTile.mine, replyTile.replyId, "reply", replyTile)
        }
    }
    Item {
        id: bottomBar
        anchors.bottom: parent.bottom
        width: parent.width
        visible: replies.visible
        height: visible ? (threadPage.locked ? lockedNotice.implicitHeight + 24 : composer.implicitHeight + 16) : 0
        Rectangle { width: parent.width; height: 1; color: AppTheme.community.cardBorder }
        RowLayout {
            id: lockedNotice
            objectName: "threadLocked"
            visible: threadPage.locked
            anchors.centerIn: parent
            spacing: 8
            TintedIcon { Layout.preferredWidth: 16; Layout.preferredHeight: 16; source: Qt.resolvedUrl("icons/lock.svg"); color: AppTheme.community.muted }
            Text { text: L10n.text("This thread is locked.", "ဒီဆွေးနွေးမှုကို ပိတ်ထားပါတယ်။"); font: AppTheme.bodyMedium.font; color: AppTheme.community.muted }
        }
        ThreadComposer {
            id: composer
            visible: !threadPage.locked
            anchors.verticalCenter: parent.verticalCenter
            x: (parent.width - width) / 2
            width: Math.min(parent.width - 24, 744)
            page: threadPage
            onSendTapped: screen.send()
        }
    }
    // Last in the page on purpose: Qt Quick completes the objects of a component last one first, so the model
    // sends its first read before the header, the composer's controls and the skeleton finish making
    // themselves, and the reads' round trips overlap that work instead of following it.
    ThreadPageModel {
        id: threadPage
        threadId: screen.threadId
        onToast: (success, text) => success ? AppToast.success(screen, text) : AppToast.error(screen, text)
        onReplyPosted: screen.scrollToEnd()
        onThreadDeleted: routes.back()
    }
}
