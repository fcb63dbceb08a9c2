import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// One kept block, shown by its type; pictures, videos, documents and buttons have views of their own.
Loader {
    id: view

    property var block: ({})
    property var model: null
    property bool active: true

    sourceComponent: {
        switch (view.block.type) {
        case "paragraph": return paragraph
        case "heading": return heading
        case "quote": return quote
        case "callout": return callout
        case "code": return code
        case "divider": return divider
        case "list": return list
        case "image": return image
        case "video": return video
        case "cta": return view.block.document ? documentCard : ctaButton
        }
        return null
    }

    Component {
        id: paragraph
        RichBlockText { width: view.width; value: view.block; model: view.model }
    }
    Component {
        id: heading
        RichBlockText {
            width: view.width
            value: view.block
            model: view.model
            reading: false
            font.pixelSize: view.block.large ? AppTheme.titleLarge.font.pixelSize : AppTheme.titleMedium.font.pixelSize
            font.weight: Font.Bold
            color: AppTheme.titleLarge.color
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.round(font.pixelSize * view.block.headingLineHeight)
        }
    }
    Component {
        id: quote
        Item {
            implicitHeight: quoteColumn.implicitHeight
            Rectangle { width: 3; height: parent.height; radius: 1.5; color: AppTheme.community.accent }
            Column {
                id: quoteColumn
                x: 15
                width: parent.width - x
                spacing: 4
                RichBlockText { value: view.block; model: view.model; font.italic: !view.block.burmese }
                Text {
                    visible: view.block.cite !== ""
                    width: parent.width
                    text: "— " + view.block.cite
                    font: AppTheme.bodySmall.font
                    color: AppTheme.community.muted
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    Component {
        id: callout
        Rectangle {
            readonly property color tone: view.block.variant === "tip" ? AppTheme.community.ok
                                          : view.block.variant === "warn" ? AppTheme.community.warn : AppTheme.community.accent
            implicitHeight: calloutRow.implicitHeight + 24
            radius: 12
            color: Qt.rgba(tone.r, tone.g, tone.b, AppTheme.community.calloutTint)
            border.width: 1
            border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.3)
            // Placed by hand rather than by a layout: a layout asks the text for its implicit size, which lays
            // it out twice on every change of width.
            Item {
                id: calloutRow
                x: 12
                y: 12
                width: parent.width - 24
                implicitHeight: Math.max(20, calloutText.height)
                TintedIcon {
                    width: 20
                    height: 20
                    source: Qt.resolvedUrl(view.block.variant === "tip" ? "icons/bulb.svg"
                                           : view.block.variant === "warn" ? "icons/warning.svg" : "icons/info.svg")
                    color: calloutRow.parent.tone
                }
                RichBlockText { id: calloutText; x: 30; width: parent.width - x; value: view.block; model: view.model }
            }
        }
    }
    Component {
        id: code
        Rectangle {
            implicitHeight: codeFlick.height + 24
            radius: 10
            color: AppTheme.community.codeFill
            Flickable {
                id: codeFlick
                x: 12
                y: 12
                width: parent.width - 24
                height: codeText.implicitHeight
                contentWidth: codeText.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.horizontal: ScrollBar { policy: codeFlick.contentWidth > codeFlick.width ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
                Text {
                    id: codeText
                    text: view.block.text
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    font.pixelSize: 13
                    lineHeight: 1.5
                    color: AppTheme.community.codeInk
                }
            }
        }
    }
    Component {
        id: divider
        Item {
            implicitHeight: 17
            Rectangle { y: 8; width: parent.width; height: 1; color: AppTheme.community.cardBorder }
        }
    }
    Component {
        id: list
        Column {
            spacing: 6
            Repeater {
                model: view.block.items
                Item {
                    id: listItem
                    required property var modelData
                    readonly property real markerWidth: Math.max(view.block.ordered ? 26 : 18, marker.implicitWidth)
                    width: view.width
                    implicitHeight: Math.max(marker.height, itemText.height)
                    Text {
                        id: marker
                        width: listItem.markerWidth
                        horizontalAlignment: view.block.ordered ? Text.AlignRight : Text.AlignLeft
                        text: listItem.modelData.marker
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        lineHeightMode: Text.ProportionalHeight
                        lineHeight: L10n.readingBodyLineHeight(listItem.modelData.plain)
                        color: AppTheme.community.bodyText
                    }
                    RichBlockText {
                        id: itemText
                        x: listItem.markerWidth
                        width: listItem.width - x
                        value: listItem.modelData
                        model: view.model
                    }
                }
            }
        }
    }
    Component {
        id: image
        ImageBlock { width: view.width; block: view.block }
    }
    Component {
        id: video
        VideoBlock { width: view.width; block: view.block; model: view.model; active: view.active }
    }
    Component {
        id: documentCard
        DocumentCard { width: view.width; block: view.block; model: view.model }
    }
    Component {
        id: ctaButton
        Item {
            implicitHeight: view.block.shown ? button.implicitHeight : 0
            Button {
                id: button
                visible: view.block.shown
                objectName: "ctaButton"
                implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
                text: view.block.label
                background: Rectangle { radius: 10; color: AppTheme.community.ctaFill }
                contentItem: Text {
                    text: button.text
                    font.pixelSize: 14
                    font.weight: Font.Bold
                    color: AppTheme.community.ctaInk
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: view.model.runAction(button, view.block.action, view.block.param, view.block.href)
            }
        }
    }
}
