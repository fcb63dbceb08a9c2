import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Community
import Corvella.L10n
import Corvella.Widgets
import Corvella.NetworkImages

// One learning post at "/community/guide/:slug": its kind as the title, share in the bar, then its title,
// cover and body; the skeleton while it loads, the status view when it failed, and the missing-post view.
Rectangle {
    id: screen
    objectName: "LearnPostScreen"

    property string slug: ""
    readonly property alias model: post

    color: AppTheme.colors.pageBackground

    CommunityRoutes { id: routes }
    LearnPostModel {
        id: post
        slug: screen.slug
        canGoBack: routes.canGoBack
        onNotice: text => AppToast.success(screen, text)
    }

    Item {
        id: bar
        width: parent.width
        height: 56
        AppBarIcon {
            objectName: "learnPostBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/arrow-back.svg")
            tooltip: L10n.text("Back", "နောက်သို့")
            tapAction: () => routes.back()
        }
        Text {
            anchors.centerIn: parent
            text: post.kindTitle
            color: AppTheme.colors.onSurface
            font: AppTheme.font(AppTheme.titleMedium.font.pixelSize, Font.Bold)
        }
        AppBarIcon {
            objectName: "learnPostShare"
            visible: post.found
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            iconSource: Qt.resolvedUrl("icons/share.svg")
            tooltip: L10n.text("Share", "မျှဝေမည်", "learning post")
            tapAction: () => post.share()
        }
    }
    CommunitySkeleton {
        anchors.top: bar.bottom
        width: parent.width
        visible: post.loading
        shape: "post"
    }
    AppStatusView {
        id: status
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !post.loading && post.hasError
        featureName: L10n.text("Learn", "လေ့လာရန်", "learning area")
        retryAction: () => post.retry()
        Connections {
            target: post
            function onChanged() { status.model.setErrorParts(post.errorTransient, post.errorMessage) }
        }
    }
    CommunityEmpty {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        visible: !post.loading && !post.hasError && !post.found
        icon: Qt.resolvedUrl("icons/book.svg")
        title: L10n.text("This post is no longer available", "ဒီပို့စ် မရှိတော့ပါ")
        actionLabel: post.missingAction
        action: () => post.browseGuides ? routes.go("/learn") : routes.back()
    }
    Flickable {
        id: page
        objectName: "learnPostBody"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !post.loading && post.found
        contentWidth: width
        contentHeight: column.height + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}
        Column {
            id: column
            x: (page.width - width) / 2
            y: 8
            width: Math.min(page.width - 32, 720)
            spacing: 16
            Text {
                width: parent.width
                text: post.title
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.weight: Font.ExtraBold
                color: AppTheme.colors.textPrimary
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * (post.titleLineHeight))
            }
            BlockPicture {
                objectName: "learnPostCover"
                visible: post.cover !== "" && !failed
                width: parent.width
                height: visible ? implicitHeight : 0
                picture: ({ url: post.cover, alt: "", sized: false })
                onTapped: MediaLightbox.show(screen, [post.cover], {})
            }
            BlockRenderer {
                width: parent.width
                body: post.body
                active: page.visible
            }
        }
    }
}
