import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.Widgets
import Corvella.Notes
import Corvella.NotesList

// The notes segment's body: placeholder cards while the notes load, the load error, the local search
// results, the notes in day sections, or the empty state of the library or folder.
Item {
    id: body

    required property NotesScreenModel model

    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: {
            switch (body.model.body) {
            case "error": return errorView
            case "search": return searchView
            case "list": return listView
            case "empty": return emptyView
            default: return skeleton
            }
        }
    }

    Component {
        id: skeleton
        NotesSkeletonFill { cardCount: body.model.body === "loading" ? 4 : 3 }
    }
    Component {
        id: errorView
        AppStatusView { retryAction: () => body.model.retryLoad() }
    }
    Component {
        id: searchView
        NotesSearchResults { notes: body.model }
    }
    Component {
        id: listView
        NotesDayList { notes: body.model }
    }
    Component {
        id: emptyView
        Item {
            Flickable {
                id: emptyArea
                objectName: "notesEmptyArea"
                anchors.fill: parent
                clip: true
                // Always draggable, so that an empty library or folder can be pulled to refresh.
                boundsBehavior: Flickable.DragAndOvershootBounds
                flickableDirection: Flickable.VerticalFlick
                contentHeight: Math.max(height, emptyState.height)

                NotesEmptyState {
                    id: emptyState
                    width: emptyArea.width
                    height: Math.max(implicitHeight, emptyArea.height)
                    model: body.model
                }
            }
            NotesPullToRefresh {
                width: parent.width
                flickable: emptyArea
                notes: body.model
            }
        }
    }

    // An empty shown part of a window loads older notes by itself.
    Connections {
        target: body.model
        function onBodyChanged() {
            if (body.model.body === "emptyLoading")
                Qt.callLater(() => body.model.listShown(true))
        }
    }
}
