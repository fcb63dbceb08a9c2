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
    // The width the block takes. The loader itself is given none: a loader with a width of its own asks its
    // block for its implicit width, and a text asked that lays itself out a second time, unwrapped.
    property real columnWidth: 0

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
        RichBlockText { width: view.columnWidth; value: view.block; model: view.model }
    }
    Component {
        id: heading
        RichBlockText {
            width: view.columnWidth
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
        Column {
            id: quoteColumn
            width: view.columnWidth
            leftPadding: 15
            spacing: 4
            RichBlockText {
                width: quoteColumn.width - quoteColumn.leftPadding
                value: view.block
                model: view.model
                font.italic: !view.block.burmese
                // The bar down the start side of the whole quote, its cite line too. It hangs from the text, so
                // that a quote needs no item around its column.
                Rectangle { x: -quoteColumn.leftPadding; width: 3; height: quoteColumn.height; radius: 1.5; color: AppTheme.community.accent }
            }
            Text {
                visible: view.block.cite !== ""
                width: quoteColumn.width - quoteColumn.leftPadding
                text: "— " + view.block.cite
                font: AppTheme.bodySmall.font
                color: AppTheme.community.muted
                wrapMode: Text.Wrap
            }
        }
    }
    Component {
        id: callout
        Rectangle {
            id: calloutBox
            readonly property color tone: view.block.variant === "tip" ? AppTheme.community.ok
                                          : view.block.variant === "warn" ? AppTheme.community.warn : AppTheme.community.accent
            width: view.columnWidth
            implicitHeight: Math.max(20, calloutText.height) + 24
            radius: 12
            color: Qt.rgba(tone.r, tone.g, tone.b, AppTheme.community.calloutTint)
            border.width: 1
            border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.3)
            // Placed by hand rather than by a layout: a layout asks the text for its implicit size, which lays
            // it out twice on every change of width.
            TintedIcon {
                x: 12
                y: 12
                width: 20
                height: 20
                source: Qt.resolvedUrl(view.block.variant === "tip" ? "icons/bulb.svg"
                                       : view.block.variant === "warn" ? "icons/warning.svg" : "icons/info.svg")
                color: calloutBox.tone
            }
            RichBlockText { id: calloutText; x: 42; y: 12; width: parent.width - 54; value: view.block; model: view.model }
        }
    }
    Component {
        id: code
        Rectangle {
            width: view.columnWidth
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
            width: view.columnWidth
            implicitHeight: 17
            Rectangle { y: 8; width: parent.width; height: 1; color: AppTheme.community.cardBorder }
        }
    }
    Component {
        id: list
        Column {
            width: view.columnWidth
            spacing: 6
            Repeater {
                model: view.block.items
                // The marker stands in the start padding of the element's text: it is one line in the same
                // style, so never taller than the text, and needs no row of its own around the two.
                RichBlockText {
                    id: itemText
                    required property var modelData
                    readonly property real markerWidth: Math.max(view.block.ordered ? 26 : 18, marker.implicitWidth)
                    width: view.columnWidth
                    leftPadding: markerWidth
                    value: modelData
                    model: view.model
                    Text {
                        id: marker
                        width: itemText.markerWidth
                        horizontalAlignment: view.block.ordered ? Text.AlignRight : Text.AlignLeft
                        text: itemText.modelData.marker
                        textFormat: Text.PlainText
                        font.pixelSize: 15
                        lineHeightMode: Text.ProportionalHeight
                        lineHeight: L10n.readingBodyLineHeight(itemText.modelData.plain)
                        color: AppTheme.community.bodyText
                    }
                }
            }
        }
    }
    Component {
        id: image
        ImageBlock { width: view.columnWidth; block: view.block }
    }
    Component {
        id: video
        VideoBlock { width: view.columnWidth; block: view.block; model: view.model; active: view.active }
    }
    Component {
        id: documentCard
        DocumentCard { width: view.columnWidth; block: view.block; model: view.model }
    }
    Component {
        id: ctaButton
        Item {
            width: view.columnWidth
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
