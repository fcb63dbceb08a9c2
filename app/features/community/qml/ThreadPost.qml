import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets

// The thread's own item at the top of its page: the vote beside the title and author line, the body, a
// divider and the count of the replies loaded.
ColumnLayout {
    id: post

    property var page: null
    property bool active: true
    signal voteTapped()

    objectName: "threadPost"
    spacing: 14
    Item { Layout.preferredHeight: 2 }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ThreadVoteButton {
            Layout.alignment: Qt.AlignTop
            count: post.page.votes
            voted: post.page.voted
            onToggled: post.voteTapped()
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "threadTitle"
                Layout.fillWidth: true
                text: post.page.title
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.weight: Font.ExtraBold
                color: AppTheme.colors.textPrimary
                wrapMode: Text.Wrap
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round(font.pixelSize * post.page.titleLineHeight)
            }
            ThreadAuthorLine { Layout.fillWidth: true; author: post.page.author }
        }
    }
    BlockRenderer {
        Layout.fillWidth: true
        body: post.page.body
        active: post.active
    }
    Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppTheme.community.cardBorder }
    Text {
        objectName: "threadReplyCount"
        text: post.page.replyCountText
        font.pixelSize: 15
        font.weight: Font.Bold
        color: AppTheme.colors.textPrimary
    }
    Item { Layout.preferredHeight: 0 }
}
