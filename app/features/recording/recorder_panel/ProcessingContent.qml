import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.RecorderPanel

// The progress of a run: the step rail, its status line, the notification hint of an import, and Cancel,
// which asks first.
Column {
    id: content

    property QtObject model: null
    property QtObject controller: null
    readonly property var progress: model ? model.processing : ({})

    spacing: 16

    ProgressRail {
        objectName: "processingRail"
        width: parent.width
        steps: content.progress.steps || []
        currentIndex: content.progress.currentStep || 0
        fraction: content.progress.fraction === null ? undefined : content.progress.fraction
        status: content.progress.detail || ""
        trailing: content.progress.trailing || ""
        reducedMotion: content.model ? content.model.reducedMotion : false
    }

    // While an imported file is processed: the offer to be notified once the note is ready.
    Loader {
        objectName: "processingNotifyHint"
        width: parent.width
        active: (content.progress.notifyHint || "") !== ""
        visible: active
        source: content.progress.notifyHint || ""
        onLoaded: item.centred = true
    }

    PillButton {
        objectName: "processingCancel"
        width: parent.width
        implicitHeight: 52
        kind: PillStyle.Secondary
        text: L10n.text("Cancel", "မလုပ်တော့ပါ")
        pressAction: () => content.controller.pressCancelProcessing()
    }
}
