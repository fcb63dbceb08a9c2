import QtQuick
import Corvella.AppRouter
import Corvella.Todos

// The home screen's to-do block: the most urgent open to-dos, ticked in place, with "See all". As a plain
// list (the single-column home) it shows nothing for a user without to-dos; as a card (the side column) it
// adds the open and overdue counts, a hint, "Add to-do" and how many more there are.
Item {
    id: section
    objectName: "tasksPreviewSection"

    // The most to-dos to list, and whether it is drawn as a card.
    property int maxTodos: 3
    property bool card: false
    readonly property alias previewState: previewState

    // Whether the block has anything to show: as a card always once the lists have loaded.
    readonly property bool shown: previewState.loaded && (section.card || previewState.hasAny)

    visible: shown
    implicitHeight: shown && body.item ? body.item.implicitHeight + (section.card ? 2 : 0) : 0

    TasksPreviewState {
        id: previewState
        limit: section.maxTodos
        asCard: section.card
        context: section
        onSheetRequested: properties => TodoSheets.showAddTodo(section, properties)
                                          .then(result => properties.handler.finish(result))
        onGoTo: route => AppRouter.router.go(route)
        onPush: route => AppRouter.router.push(route)
    }

    // What the block shows is made, and its rows compiled, only once there is something to show: a user without
    // to-dos sees nothing of it in one column, and a start would otherwise build its rows' documents and its
    // hidden parts. Named by its file for that reason; it goes again once there is nothing to show.
    Loader {
        id: body
        objectName: "tasksPreviewBody"
        anchors.fill: parent
        active: section.shown
        Component.onCompleted: setSource("TasksPreviewBody.qml", { section: section })
    }
}
