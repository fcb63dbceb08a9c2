import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Import
import Corvella.RecorderPanel

// A failure, or the question about a very short or speechless take: a disc, the title, the message in a
// tinted box, and the buttons that fit it.
Column {
    id: content

    property QtObject model: null
    readonly property var failure: model ? model.error : ({})
    readonly property int tone: failure.amber ? DialogStyle.Amber : DialogStyle.Red
    readonly property var look: PopupLook.colorsFor(tone, AppTheme.dark)

    spacing: 12

    Component {
        id: recoverySheet
        ImportRecoverySheet {}
    }
    Connections {
        target: content.model
        // Stand-in models of previews have no recovery.
        ignoreUnknownSignals: true
        function onRecoveryWanted() {
            // The narrow card and the dock share the model: the one on screen opens the sheet.
            if (content.visible)
                ModalSheets.showTrackedBottomSheet(content, recoverySheet)
        }
    }

    IconDisc {
        anchors.horizontalCenter: parent.horizontalCenter
        tone: content.tone
        diameter: 48
        iconText: PanelLook.glyph(content.failure.amber ? "hearing-disabled" : "error")
    }

    Text {
        objectName: "errorTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: content.failure.title || ""
        font.pixelSize: 17
        font.bold: true
        wrapMode: Text.Wrap
        color: AppTheme.colors.textPrimary
    }

    Item {
        width: parent.width
        height: message.implicitHeight + 20
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: content.look.disc
            opacity: 0.6
        }
        Text {
            id: message
            objectName: "errorMessage"
            anchors.fill: parent
            anchors.margins: 10
            text: content.failure.message || ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            lineHeight: content.failure.lineHeight || 1.35
            color: AppTheme.colors.textPrimary
        }
    }

    CentredFlow {
        width: parent.width
        spacing: 10
        Repeater {
            model: content.failure.buttons || []
            PillButton {
                required property var modelData
                objectName: "errorButton_" + modelData.label
                implicitHeight: 52
                text: modelData.label
                iconText: modelData.glyph
                kind: modelData.style === "danger" ? PillStyle.Danger
                    : modelData.style === "primary" ? PillStyle.Primary
                    : modelData.style === "outline" ? PillStyle.Outline : PillStyle.Secondary
                pressAction: () => content.model.runErrorAction(modelData.action)
            }
        }
    }
}
