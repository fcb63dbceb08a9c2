import QtQuick

// The player bar as the note page places it: the page gives its state, and the bar takes the shown note as a
// row. When the page keeps the ask bar under the player, the ask bar becomes the bar's dock; without an ask
// bar the bar floats its own controls.
Item {
    id: adapter

    // The page's NoteDetailScreenState.
    property var page: null
    // The note as the page's slots pass it; the bar reads the page's row instead.
    property var note

    readonly property string askBarAddress: page ? page.viewComponent("askBar") : ""
    readonly property bool docked: page !== null && page.conditions.bottomLayerWithDock && askBarAddress !== ""

    implicitWidth: bar.implicitWidth
    implicitHeight: bar.implicitHeight

    VoiceMemoPlayerBar {
        id: bar
        objectName: "notePagePlayerBar"
        width: adapter.width
        note: adapter.page ? adapter.page.noteRow : ({})
        transcribing: adapter.page !== null && adapter.page.conditions.transcribingHere
        dockBuilder: adapter.docked ? askBar : null
        // The scissors run the page's "editAudio" action, which the trim sheet's part installs.
        trimAction: adapter.page ? function() { adapter.page.runPageAction("editAudio", bar) } : null
    }

    // The ask bar of the page, given the bar's chip as its leading element.
    Component {
        id: askBar
        Loader {
            property Component leading: null
            source: adapter.askBarAddress
            onLoaded: {
                if (item.hasOwnProperty("page"))
                    item.page = Qt.binding(() => adapter.page)
                if (item.hasOwnProperty("note"))
                    item.note = Qt.binding(() => adapter.note)
                if (item.hasOwnProperty("leading"))
                    item.leading = Qt.binding(() => leading)
            }
        }
    }
}
