import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets

// One thread in a list, one tap target on the community card: its badges (pinned; a request's status;
// answered), the title on at most two lines, and the author, age, votes and replies.
CommunityCard {
    id: card

    required property string threadId
    required property string title
    required property real titleLineHeight
    required property string author
    required property string avatarUrl
    required property string meta
    required property var votes
    required property var replies
    required property var badges
    signal tapped()

    objectName: "threadCard"
    implicitHeight: column.implicitHeight + 28

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: card.width - 28
        spacing: 8
        Flow {
            Layout.fillWidth: true
            visible: card.badges.length > 0
            spacing: 6
            Repeater {
                model: card.badges
                Rectangle {
                    required property var modelData
                    readonly property color tone: modelData.kind === "pinned" ? AppTheme.community.warn
                                                  : modelData.kind === "answered" ? AppTheme.community.ok : AppTheme.community.accent
                    objectName: "threadBadge"
                    property string label: modelData.label
                    implicitWidth: badgeRow.implicitWidth + 14
                    implicitHeight: badgeRow.implicitHeight + 6
                    radius: 8
                    color: Qt.rgba(tone.r, tone.g, tone.b, 0.12)
                    RowLayout {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 4
                        TintedIcon {
                            visible: modelData.kind !== "status"
                            Layout.preferredWidth: 12
                            Layout.preferredHeight: 12
                            source: Qt.resolvedUrl(modelData.kind === "pinned" ? "icons/pin.svg" : "icons/check.svg")
                            color: parent.parent.tone
                        }
                        Text {
                            text: modelData.label
                            font.pixelSize: 12
                            font.weight: Font.Bold
                            color: parent.parent.tone
                        }
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            text: card.title
            textFormat: Text.PlainText
            font.pixelSize: 16
            font.weight: Font.Bold
            color: AppTheme.colors.textPrimary
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * (card.titleLineHeight))
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            AppAvatar {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                diameter: 24
                name: card.author
                source: card.avatarUrl
            }
            Text {
                Layout.fillWidth: true
                text: card.meta
                textFormat: Text.PlainText
                font: AppTheme.bodySmall.font
                color: AppTheme.community.muted
                elide: Text.ElideRight
            }
            TintedIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; source: Qt.resolvedUrl("icons/arrow-up.svg"); color: AppTheme.community.muted }
            Text { text: String(card.votes); font.pixelSize: 12; font.weight: Font.DemiBold; color: AppTheme.community.muted }
            TintedIcon { Layout.preferredWidth: 14; Layout.preferredHeight: 14; source: Qt.resolvedUrl("icons/bubble.svg"); color: AppTheme.community.muted }
            Text { text: String(card.replies); font.pixelSize: 12; font.weight: Font.DemiBold; color: AppTheme.community.muted }
        }
    }
    TapHandler {
        cursorShape: Qt.PointingHandCursor
        onTapped: card.tapped()
    }
}
