import QtQuick
import Corvella.NoteSummary

// A place in the summary view for a section another part provides: empty, and zero high, until that part puts
// its component in the slot. The component gets the note and the page's state.
Loader {
    id: holder

    property string slot: ""
    property var note
    property var page

    SummarySectionSlot {
        id: slotAddress
        slot: holder.slot
    }

    active: slotAddress.address !== ""
    visible: active
    height: active && item ? item.implicitHeight : 0
    source: slotAddress.address
    onLoaded: {
        if (item.hasOwnProperty("page"))
            item.page = Qt.binding(() => holder.page)
        if (item.hasOwnProperty("note"))
            item.note = Qt.binding(() => holder.note)
    }
}
