import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes
import Corvella.NotesList
import Corvella.Home
import Corvella.Todos

// The home screen's scrolling list: above the notes the header row, the quick actions and the to-do preview
// (one column only), the load-error notice and the empty-state card; then the newest notes under pinned day
// headers and, while loading, placeholder cards. It can always be pulled down to refresh.
Item {
    id: root

    required property HomeScreenModel model
    property bool twoColumns: false
    readonly property real sidePadding: 20

    ListView {
        id: list
        objectName: "homeList"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        model: root.model.rows

        header: Column {
            width: list.width
            topPadding: root.twoColumns ? 4 : 12

            // The parts of the header that show only in one column or in one state are made when they show, not
            // with the header: with two columns the header row stands beside the list, and the error and empty
            // states are rare. Each loader is hidden while inactive: it keeps the last size its item gave it,
            // and the column leaves out only hidden items.
            Loader {
                active: !root.twoColumns
                visible: active
                x: root.sidePadding
                width: parent.width - 2 * root.sidePadding
                sourceComponent: HomeHeaderRow {
                    model: root.model
                }
            }
            Item { visible: !root.twoColumns; width: 1; height: 16 }

            PromoCarousel {
                x: root.sidePadding
                width: parent.width - 2 * root.sidePadding
            }

            // With two columns the side column has its own quick actions.
            Loader {
                active: !root.twoColumns
                visible: active
                x: root.sidePadding
                width: parent.width - 2 * root.sidePadding
                sourceComponent: HomeQuickActions {
                    model: root.model
                }
            }
            // With two columns the side column has its own to-do card.
            Loader {
                active: !root.twoColumns
                visible: active
                x: root.sidePadding
                width: parent.width - 2 * root.sidePadding
                sourceComponent: TasksPreviewSection {
                    maxTodos: root.model.todoPreviewCount
                    card: false
                }
            }

            // The error and empty states are named by their files, so that a list that shows neither does not
            // compile them.
            Item { visible: root.model.failed; width: 1; height: 16 }
            Loader {
                active: root.model.failed
                visible: active
                x: root.sidePadding
                width: parent.width - 2 * root.sidePadding
                source: "HomeLoadError.qml"
                onLoaded: item.retry.connect(() => root.model.refresh())
            }

            Item { visible: root.model.hasSections && !root.model.empty; width: 1; height: 16 }

            Item { visible: root.model.empty; width: 1; height: 16 }
            Loader {
                active: root.model.empty
                visible: active
                x: root.sidePadding
                width: parent.width - 2 * root.sidePadding
                // Kept while inactive and used each time the loader turns active.
                Component.onCompleted: setSource("HomeEmptyCard.qml", { model: root.model })
            }
            Item { visible: root.model.empty; width: 1; height: root.model.hasSections ? 8 : 24 }
        }

        section.property: "section"
        section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
        section.delegate: HomeSectionHeader {
            width: list.width
            model: root.model
            pinned: y <= list.contentY + 0.5 && list.contentY > list.originY + (list.headerItem ? list.headerItem.height : 0)
        }

        delegate: Item {
            id: row
            required property var note
            required property string noteId
            width: list.width
            height: card.height + 8
            // Over sample notes the card is drawn from the note alone.
            Loader {
                id: card
                x: root.sidePadding
                width: parent.width - 2 * root.sidePadding
                sourceComponent: root.model.sampled ? sampleCard : liveCard
            }
            Component {
                id: liveCard
                NoteCard {
                    note: row.note
                    selecting: false
                    selected: false
                    hideFolder: true
                    onOpened: root.model.openNote(row.noteId)
                    onStartSelection: root.model.selectNote(row.noteId)
                }
            }
            Component {
                id: sampleCard
                NoteCardView {
                    face: NoteCardSamples.face(root.model.sampleRow(row.noteId), { hideFolder: true }, L10n.languageCode)
                    onTapped: root.model.openNote(row.noteId)
                }
            }
        }

        footer: Column {
            width: list.width
            // Made, and compiled, only while the list loads.
            Loader {
                objectName: "homeLoadingCards"
                x: root.sidePadding
                width: parent.width - 2 * root.sidePadding
                active: root.model.loading
                visible: active
                Component.onCompleted: setSource("qrc:/qt/qml/Corvella/Notes/NoteCardSkeleton.qml",
                                                 { cardCount: 3, showHeader: true })
            }
            Item { width: 1; height: 60 }
        }
    }

    HomePullToRefresh {
        width: parent.width
        flickable: list
        model: root.model
    }
}
