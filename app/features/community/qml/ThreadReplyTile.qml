import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// One reply: its vote on the left; the author with the actions button, the accepted-answer label, the body
// and, on the author's own question, "Mark answer". The accepted answer is tinted in the success colour.
Rectangle {
    id: tile

    required property string replyId
    required property var author
    required property var body
    required property bool isAnswer
    required property int votes
    required property bool voted
    required property bool markable
    required property bool mine
    property bool marking: false
    property bool active: true
    signal voteTapped()
    signal actionsTapped()
    signal markTapped()

    readonly property color okTone: AppTheme.community.ok

    objectName: "threadReply"
    implicitHeight: Math.max(vote.height, content.height) + 28
    radius: 14
    color: isAnswer ? Qt.rgba(okTone.r, okTone.g, okTone.b, AppTheme.dark ? 0.12 : 0.06) : AppTheme.community.card
    border.width: 1
    border.color: isAnswer ? Qt.rgba(okTone.r, okTone.g, okTone.b, 0.45) : AppTheme.community.cardBorder

    // Placed by hand and by positioners rather than by layouts: the list makes a screenful of tiles before its
    // first frame, and the layouts' size hints and polish passes cost more than these few fixed pieces need.
    ThreadVoteButton {
        id: vote
        x: 14
        y: 14
        count: tile.votes
        voted: tile.voted
        onToggled: tile.voteTapped()
    }
    Column {
        id: content
        x: vote.x + vote.width + 12
        y: 14
        width: tile.width - x - 14
        spacing: 8
        Item {
            width: parent.width
            height: actionsButton.height
            ThreadAuthorLine {
                y: Math.round((parent.height - height) / 2)
                width: parent.width - actionsButton.width - 5
                author: tile.author
            }
            AppBarIcon {
                id: actionsButton
                objectName: "replyActions"
                anchors.right: parent.right
                iconSource: Qt.resolvedUrl("icons/more-horiz.svg")
                tooltip: L10n.text("More actions", "နောက်ထပ် လုပ်ဆောင်ချက်များ")
                tapAction: () => tile.actionsTapped()
            }
        }
        // Made on the accepted answer only, as the spinner below is made only while marking: the list
        // makes a screenful of tiles before its first frame, and most never show either.
        Loader {
            active: tile.isAnswer
            visible: active
            sourceComponent: Row {
                spacing: 6
                TintedIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    source: Qt.resolvedUrl("icons/check.svg")
                    color: tile.okTone
                }
                Text {
                    objectName: "acceptedAnswer"
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.text("Accepted answer", "ရွေးချယ်ထားတဲ့ အဖြေ")
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: tile.okTone
                }
            }
        }
        BlockRenderer {
            width: parent.width
            // Whole pixels, as a layout gives: the pieces below it stay on the pixel grid.
            height: Math.ceil(implicitHeight)
            body: tile.body
            active: tile.active
        }
        FlatTextButton {
            id: markButton
            objectName: "markAnswer"
            visible: tile.markable
            enabled: !tile.marking
            Accessible.name: L10n.text("Mark answer", "အဖြေအဖြစ် သတ်မှတ်မယ်")
            contentItem: Row {
                spacing: 6
                TintedIcon {
                    visible: !tile.marking
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    source: Qt.resolvedUrl("icons/check-circle.svg")
                    color: AppTheme.community.accent
                }
                // A canvas of its own: made only while this reply is being marked.
                Loader {
                    active: tile.marking
                    visible: active
                    anchors.verticalCenter: parent.verticalCenter
                    width: 16
                    height: 16
                    sourceComponent: Spinner { color: AppTheme.community.accent }
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: markButton.Accessible.name
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: AppTheme.community.accent
                }
            }
            onClicked: tile.markTapped()
        }
    }
}
