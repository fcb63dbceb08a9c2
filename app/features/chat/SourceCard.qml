import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Chat

// One web source of an answer: site icon, title over domain, a chevron when there is a description (it only
// expands the card), and an open-in-new mark. A tap on the row opens the page in the browser.
Rectangle {
    id: card

    // title, url, description
    property var source: ({})
    property bool expanded: false
    readonly property string description: source && source.description ? source.description : ""
    readonly property string domain: ChatViews.sourceDomain(source && source.url ? source.url : "")

    objectName: "sourceCard"
    implicitHeight: column.implicitHeight + 20
    radius: 12
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.cardBorder

    Column {
        id: column
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 6

        Item {
            width: parent.width
            height: Math.max(44, texts.implicitHeight)

            T.AbstractButton {
                objectName: "sourceCardOpen"
                anchors.fill: parent
                Accessible.role: Accessible.Link
                Accessible.name: card.source && card.source.title ? card.source.title : card.domain
                onClicked: ChatLinkOpener.open(card.source && card.source.url ? card.source.url : "")
                background: null
                contentItem: null
            }

            ChatSiteIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                domain: card.domain
            }
            Column {
                id: texts
                anchors.left: icon.right
                anchors.leftMargin: 10
                anchors.right: chevron.visible ? chevron.left : openMark.left
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    width: parent.width
                    text: card.source && card.source.title ? card.source.title : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.colors.onSurface
                    font.pixelSize: Math.round(14 * AppTheme.textScale)
                    font.weight: Font.Medium
                }
                Text {
                    width: parent.width
                    visible: text !== ""
                    text: card.domain
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.colors.textSecondary
                    font.pixelSize: Math.round(12 * AppTheme.textScale)
                }
            }
            T.AbstractButton {
                id: chevron
                objectName: "sourceCardChevron"
                visible: card.description !== ""
                anchors.right: openMark.left
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                Accessible.role: Accessible.Button
                Accessible.name: card.expanded ? L10n.text("Show less", "အတိုပြရန်") : L10n.text("Show more", "ထပ်ပြရန်", "chat source")
                onClicked: card.expanded = !card.expanded
                background: null
                contentItem: Item {
                    TintedIcon {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        sourceSize: Qt.size(20, 20)
                        source: Qt.resolvedUrl("icons/chevron-down.svg")
                        color: AppTheme.colors.textSecondary
                        rotation: card.expanded ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 200 } }
                    }
                }
            }
            TintedIcon {
                id: openMark
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                sourceSize: Qt.size(18, 18)
                source: Qt.resolvedUrl("icons/open-in-new.svg")
                color: AppTheme.colors.textSecondary
            }
        }

        Item {
            width: parent.width
            height: card.expanded ? descriptionText.implicitHeight : 0
            clip: true
            Text {
                id: descriptionText
                objectName: "sourceCardDescription"
                width: parent.width
                visible: opacity > 0
                opacity: card.expanded ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200 } }
                text: card.description
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppTheme.colors.textSecondary
                font.pixelSize: Math.round(13 * AppTheme.textScale)
            }
        }
    }
}
