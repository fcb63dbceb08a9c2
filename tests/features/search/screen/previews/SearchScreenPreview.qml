import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Search

// Every body of the search screen with its rows, notices and states, for the screen renderer: one column on
// narrow windows, three side by side from 1000 wide.
Rectangle {
    id: gallery
    width: 390
    height: 5200
    color: AppTheme.colors.pageBackground

    readonly property int columns: width >= 1000 ? 3 : 1
    readonly property real columnWidth: (width - 16 * (columns + 1)) / columns
    readonly property var samples: [
        { name: "idle", label: "Idle: recent searches" },
        { name: "examples", label: "Idle: examples" },
        { name: "typing", label: "Typing: matches on this device" },
        { name: "typingNone", label: "Typing: no match" },
        { name: "submitted", label: "Submitted: smart hits and word matches" },
        { name: "offline", label: "Fallback: offline" },
        { name: "unreachableBlocked", label: "Fallback: unreachable on a blocking network" },
        { name: "words", label: "Fallback: words" },
        { name: "loading", label: "Loading" },
        { name: "noResults", label: "No results" },
        { name: "noResultsOffline", label: "No results, offline" }
    ]

    Flow {
        x: 16
        y: 16
        width: gallery.width - 32
        spacing: 16

        SearchHeader {
            width: gallery.columnWidth
            fieldText: "budget"
        }
        Repeater {
            model: gallery.samples
            delegate: Column {
                required property var modelData
                width: gallery.columnWidth
                spacing: 4

                Text {
                    text: modelData.label
                    font.pixelSize: 11
                    color: AppTheme.colors.textSecondary
                }
                Rectangle {
                    width: parent.width
                    height: body.contentHeight + body.topMargin + body.bottomMargin
                    color: "transparent"
                    border.width: 1
                    border.color: AppTheme.components.divider

                    SearchBodyList {
                        id: body
                        anchors.fill: parent
                        interactive: false
                        query: modelData.name.indexOf("noResults") === 0 || modelData.name === "typingNone" ? "zebra" : "budget"
                        rows: SearchSamples.rows(modelData.name, L10n.languageCode)
                        sampleLanguage: L10n.languageCode
                        // The no-results view fills a body of its own height here.
                        height: Math.max(contentHeight, 280)
                    }
                }
            }
        }
    }
}
