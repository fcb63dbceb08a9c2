import QtQuick
import Corvella.Widgets
import Corvella.Theme
import Corvella.Onboarding

// One feature of the what's-new sheet: icon tile, title with its "new" badge, reason, and "Try it" when the
// feature can be tried at once.
Item {
    id: root

    property string rowKey: ""
    property string icon: ""
    property string title: ""
    property string reason: ""
    // The choice "Try it" closes the sheet with; empty without the button.
    property string choice: ""
    property bool divider: true

    signal picked(string choice)

    implicitHeight: Math.max(tile.height, texts.implicitHeight) + 32

    Rectangle {
        id: tile
        x: 0
        y: 16
        width: 44
        height: 44
        radius: 12
        color: Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g, AppTheme.colors.primary.b, 0.12)
        OnboardingGlyph {
            anchors.centerIn: parent
            size: 22
            name: root.icon
            color: AppTheme.colors.primary
        }
    }
    Column {
        id: texts
        anchors.left: tile.right
        anchors.leftMargin: 14
        anchors.right: parent.right
        y: 16
        spacing: 4
        Row {
            spacing: 8
            width: parent.width
            Text {
                id: titleText
                width: Math.min(implicitWidth, parent.width - badge.width - 8)
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: AppTheme.font(16, Font.Bold)
                color: AppTheme.colors.textPrimary
            }
            Rectangle {
                id: badge
                objectName: "badge"
                anchors.verticalCenter: titleText.verticalCenter
                width: badgeText.implicitWidth + 14
                height: 20
                radius: 10
                color: AppTheme.colors.primary
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: WhatsNewTexts.badge
                    textFormat: Text.PlainText
                    font: AppTheme.font(11, Font.Bold)
                    color: AppTheme.colors.onPrimary
                }
            }
        }
        Text {
            width: parent.width
            text: root.reason
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: AppTheme.font(13, Font.Normal)
            color: AppTheme.colors.textSupporting
            lineHeight: 1.35
        }
        Item { width: 1; height: root.choice !== "" ? 6 : 0 }
        PillButton {
            objectName: root.rowKey + "-try"
            visible: root.choice !== ""
            height: 36
            kind: PillStyle.Outline
            text: WhatsNewTexts.tryIt
            pressAction: () => root.picked(root.choice)
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        visible: root.divider
        color: AppTheme.components.divider
    }
}
