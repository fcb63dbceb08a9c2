import QtQuick
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// One voice of the people editor: its sample's play button, colour, label and figures, and the chips that say
// who it is.
Column {
    id: block
    objectName: "voiceBlock"

    property var voice
    property var editor
    property var sheet

    spacing: 8

    Row {
        spacing: 10
        PillButton {
            objectName: "voicePlay"
            width: 36
            height: 36
            kind: PillStyle.Outline
            text: block.voice.playing ? "❚❚" : "▶"
            enabled: block.editor.canPlay && !block.editor.saving
            readonly property string tip: L10n.text("Play 5 seconds of " + block.voice.label,
                                                    block.voice.label + " ကို 5 စက္ကန့် ဖွင့်မယ်")
            Accessible.name: tip
            pressAction: () => block.editor.play(block.voice.label)
            ToolTipArea { anchors.fill: parent; text: parent.tip }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 10
            radius: 5
            color: block.voice.colour
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: block.voice.label
                textFormat: Text.PlainText
                font: AppTheme.font(14, Font.DemiBold)
                color: AppTheme.colors.textPrimary
            }
            Text {
                text: block.voice.figures
                textFormat: Text.PlainText
                font: AppTheme.font(12, Font.Normal)
                color: AppTheme.colors.textSecondary
            }
        }
    }
    Text {
        objectName: "voiceQuote"
        width: parent.width
        text: block.voice.quote !== undefined ? block.voice.quote : ""
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: AppTheme.font(12, Font.Normal)
        color: AppTheme.colors.textSecondary
    }
    Flow {
        width: parent.width
        spacing: 6
        Repeater {
            model: block.voice.chips
            delegate: PeopleChip {
                required property var modelData
                objectName: "personChip"
                label: modelData.text
                on: modelData.on
                saving: block.editor.saving
                tapAction: () => block.editor.tapPerson(block.voice.label, modelData.personId)
            }
        }
        PeopleChip {
            objectName: "newPersonChip"
            label: L10n.text("New person", "လူသစ်")
            dashed: true
            saving: block.editor.saving
            tapAction: () => block.sheet.newPerson(block.voice.label)
        }
        PeopleChip {
            objectName: "leaveOutChip"
            visible: block.voice.leaveOut
            label: L10n.text("Leave out", "ချန်ထားမယ်")
            on: block.voice.leftOut
            saving: block.editor.saving
            tapAction: () => block.editor.toggleLeftOut(block.voice.label)
        }
    }
    Text {
        visible: block.voice.sameAs !== ""
        text: block.voice.sameAs
        textFormat: Text.PlainText
        font: AppTheme.font(11, Font.Normal)
        color: AppTheme.colors.textSecondary
    }
}
