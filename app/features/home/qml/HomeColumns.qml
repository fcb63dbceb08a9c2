import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Home
import Corvella.Todos

// The two-column home: the header row across the top, the notes list on the left and, on the right, a
// column of its own width that scrolls by itself with the quick actions, the to-do card, the ask card and
// the week card.
Item {
    id: columns

    required property HomeScreenModel model
    readonly property real sideWidth: model.sideColumnWidth(width)

    objectName: "homeColumns"

    HomeHeaderRow {
        id: header
        x: 20
        y: 12
        width: parent.width - 40
        model: columns.model
    }

    HomeMainList {
        id: main
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width - columns.sideWidth - 4
        model: columns.model
        twoColumns: true
    }

    Flickable {
        id: side
        objectName: "homeSideColumn"
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: columns.sideWidth
        contentHeight: sideContent.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: sideContent
            width: side.width - 20
            topPadding: 4
            bottomPadding: 24
            spacing: 14

            HomeQuickActions {
                width: parent.width
                model: columns.model
            }
            TasksPreviewSection {
                width: parent.width
                maxTodos: 5
                card: true
            }
            HomeAskCard {
                visible: columns.model.hasNotes
                width: parent.width
                model: columns.model
            }
            HomeWeekCard {
                visible: columns.model.showWeekCard
                width: parent.width
                model: columns.model
            }
        }
    }
}
