import QtQuick
import Corvella.NoteDetail
import Corvella.NoteSummarize

// The note page's summary views above the body: the prompt or the progress of a summary asked for on a simple
// note, and the progress of a summary that comes by itself.
Column {
    id: root

    property var note
    property NoteDetailScreenState page
    readonly property alias model: panelModel

    SummarizePanelModel {
        id: panelModel
        page: root.page
        context: root
    }

    SummarizingPanel {
        objectName: "manualSummaryPanel"
        visible: panelModel.manualPanel
        width: root.width
        manual: true
        failed: panelModel.manualFailed
        retryAction: () => panelModel.retryManual()
    }
    Item { visible: panelModel.manualPanel; width: 1; height: 12 }
    SummarizeCta {
        objectName: "summarizePrompt"
        visible: panelModel.prompt
        width: root.width
        busy: panelModel.promptBusy
        title: panelModel.promptTitle
        tapAction: () => panelModel.tapPrompt()
    }
    Item { visible: panelModel.autoPanel; width: 1; height: 16 }
    SummarizingPanel {
        objectName: "autoSummaryPanel"
        visible: panelModel.autoPanel
        width: root.width
        manual: false
        failed: panelModel.autoFailed
        retryAction: () => panelModel.retryAuto()
    }
}
