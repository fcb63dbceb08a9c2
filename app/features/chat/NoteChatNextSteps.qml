import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Chat

// The next steps under a draft: "Next", then the chips that wrap. A primary chip is filled with the accent;
// a busy one shows a progress circle and takes no taps; one without an action takes none either.
Column {
    id: root
    objectName: "noteChatNextSteps"

    // Maps of id, icon, label, primary, busy, enabled.
    property var steps: []
    signal stepTapped(string step)

    spacing: 8
    topPadding: 6

    ChatSectionLabel {
        caption: L10n.text("Next", "နောက်တစ်ဆင့်", "document next steps")
    }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: root.steps
            NoteChatStepChip {
                required property var modelData
                objectName: "nextStep_" + modelData.id
                step: modelData
                onTapped: root.stepTapped(modelData.id)
            }
        }
    }
}
