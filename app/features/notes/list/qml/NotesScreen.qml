import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.AppRouter
import Corvella.NotesList
import Corvella.Todos

// The notes library: the "/notes" branch of the shell. Notes newest first in day sections, a folder filter,
// a local search that hands on to the search screen, and on a window at least 1200 wide the chosen note
// beside a 380-wide list. Back closes the selection or the search before it leaves.
FocusScope {
    id: screen
    objectName: "NotesScreen"

    // Given by the router; the screen takes no arguments.
    property string routeName
    property string screenName
    property var screenArguments: ({})
    // The window's width decides the layout; a test or preview may set it.
    property real windowWidth: Window.window ? Window.window.width : width

    readonly property alias model: notes
    readonly property bool split: notes.split

    NotesScreenModel {
        id: notes
        windowWidth: screen.windowWidth
        textScale: AppTheme.textScale
        onToast: (kind, message) => {
            if (kind === "offline")
                AppToast.offline(screen, message)
            else if (kind === "success")
                AppToast.success(screen, message)
            else
                AppToast.error(screen, message)
        }
        onNavigate: route => AppRouter.router.push(route)
        onAddTodoRequested: screen.addTodo()
    }

    // The To-do segment's list, while it is shown.
    readonly property Item todoView: body.item && body.item.objectName === "todoView" ? body.item : null
    function addTodo() {
        if (todoView)
            todoView._addManual()
    }
    function openTodoSettings() {
        if (todoView)
            todoView.openSettings()
    }

    Keys.onEscapePressed: event => { event.accepted = notes.back() }
    Keys.onBackPressed: event => { event.accepted = notes.back() }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.colors.pageBackground
    }

    Item {
        id: column
        width: screen.split ? NotesListLook.splitColumnWidth : parent.width
        height: parent.height

        Item {
            id: centred
            anchors.horizontalCenter: parent.horizontalCenter
            width: notes.tablet && !screen.split ? Math.min(parent.width, notes.segment === 0 ? 760 : 1080) : parent.width
            height: parent.height

            NotesHeader {
                id: header
                width: parent.width
                model: notes
                onTodoSettingsRequested: screen.openTodoSettings()
                onAddTodoRequested: screen.addTodo()
            }
            NotesSelectToolbar {
                id: selectToolbar
                anchors.top: header.bottom
                width: parent.width
                visible: notes.segment === 0 && notes.selecting
                height: visible ? implicitHeight : 0
                model: notes
            }
            NotesFolderBar {
                id: folderBar
                anchors.top: selectToolbar.bottom
                width: parent.width
                visible: notes.segment === 0 && notes.hasFolderFilter && !notes.selecting
                height: visible ? implicitHeight : 0
                model: notes
                onChangeFolder: header.openFolderSheet()
            }
            Loader {
                id: body
                anchors.top: folderBar.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                sourceComponent: notes.segment === 0 ? notesBody : todoBody
                enabled: !notes.busy
            }
        }
    }

    Rectangle {
        visible: screen.split
        x: NotesListLook.splitColumnWidth
        width: 1
        height: parent.height
        color: NotesListLook.paneDivider(AppTheme.dark)
    }

    NotePane {
        visible: screen.split
        x: NotesListLook.splitColumnWidth + 1
        width: Math.max(0, parent.width - x)
        height: parent.height
        noteId: notes.paneNoteId
        onClose: notes.closePane()
    }

    Component {
        id: notesBody
        NotesListBody { model: notes }
    }
    Component {
        id: todoBody
        TodoView { source: "notes_tab" }
    }
}
