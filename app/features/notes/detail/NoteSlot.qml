import QtQuick
import Corvella.NoteDetail

// A place on the page for a view another part provides: empty, and zero high, until that part puts its
// component in the slot. The component gets the note and the page's state.
Loader {
    id: holder

    property string slot: ""
    property NoteDetailScreenState page
    property var note: page ? page.note : undefined
    property string address: page ? page.viewComponent(slot) : ""

    active: address !== ""
    visible: active
    height: active && item ? item.implicitHeight : 0
    source: address
    onLoaded: {
        if (item.hasOwnProperty("page"))
            item.page = Qt.binding(() => holder.page)
        if (item.hasOwnProperty("note"))
            item.note = Qt.binding(() => holder.note)
    }

    Connections {
        target: holder.page
        function onViewsChanged() { holder.address = holder.page.viewComponent(holder.slot) }
    }
}
