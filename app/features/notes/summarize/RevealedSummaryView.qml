import QtQuick
import Corvella.NoteDetail
import Corvella.NoteSummarize

// The Summary section's own view inside the reveal: it fades in when the summary arrived on this page.
SummaryReveal {
    id: root

    property var note
    property NoteDetailScreenState page

    width: parent ? parent.width : 0
    reveal: revealModel.reveal

    SummarizePanelModel {
        id: revealModel
        page: root.page
        context: root
    }

    Loader {
        id: inner
        width: root.width
        active: revealModel.revealedView !== ""
        source: revealModel.revealedView
        onLoaded: {
            if (item.hasOwnProperty("page"))
                item.page = Qt.binding(() => root.page)
            if (item.hasOwnProperty("note"))
                item.note = Qt.binding(() => root.note)
        }
    }
}
