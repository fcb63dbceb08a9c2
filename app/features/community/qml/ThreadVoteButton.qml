import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// An upvote: the arrow over the count, teal with white ink once voted, a faint fill otherwise.
Rectangle {
    id: vote

    property int count: 0
    property bool voted: false
    signal toggled()

    objectName: "threadVote"
    implicitWidth: 44
    implicitHeight: 48
    radius: 12
    color: voted ? AppTheme.community.ctaFill
                 : Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g, AppTheme.colors.onSurface.b, 0.05)
    Accessible.role: Accessible.Button
    Accessible.name: L10n.text("Upvote", "ထောက်ခံမဲ ပေးမယ်")
    Accessible.description: String(count)
    Accessible.checkable: true
    Accessible.checked: voted
    Accessible.onPressAction: vote.toggled()

    Column {
        anchors.centerIn: parent
        spacing: 2
        TintedIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 18
            height: 18
            source: Qt.resolvedUrl("icons/arrow-up.svg")
            color: vote.voted ? AppTheme.community.ctaInk : AppTheme.colors.textPrimary
        }
        Text {
            objectName: "threadVoteCount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: String(vote.count)
            font.pixelSize: 13
            font.weight: Font.Bold
            color: vote.voted ? AppTheme.community.ctaInk : AppTheme.colors.textPrimary
        }
    }
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: vote.toggled()
    }
}
