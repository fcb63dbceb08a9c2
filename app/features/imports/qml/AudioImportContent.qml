import QtQuick
import QtQuick.Controls
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import

// The body of the audio import panel: choose an audio or video file, see what was chosen, watch the audio
// being taken out of a video, and learn whether the file is made smaller before upload. It keeps no state:
// everything comes from the app's one import (or the notifier given, for previews and tests).
Column {
    id: root

    property alias notifier: model.notifier
    readonly property alias model: model

    width: parent ? parent.width : 360
    spacing: 16

    AudioImportContentModel { id: model }

    Text {
        objectName: "importHeading"
        width: parent.width
        text: L10n.text("Import an audio file", "အသံဖိုင် ထည့်သွင်းမယ်", "import")
        wrapMode: Text.Wrap
        font.family: AppTheme.titleMedium.font.family
        font.pixelSize: AppTheme.titleMedium.font.pixelSize
        font.weight: 600
        color: AppTheme.colors.onSurface
        Accessible.role: Accessible.Heading
    }

    // Picker zone
    Column {
        width: parent.width
        spacing: 12
        visible: model.block === AudioImportContentModel.Picker

        FilePickerZone {
            id: zone
            objectName: "filePickerZone"
            width: parent.width
            busy: model.pickerBusy
            title: model.pickerTitle
            formats: model.pickerFormats
            onPicked: model.pickFile()
        }
        PillButton {
            objectName: "photosVideoButton"
            width: parent.width
            implicitHeight: 48
            visible: model.videoEnabled
            kind: PillStyle.Outline
            iconText: "\u25B6"
            text: L10n.text("Choose a video from Photos", "ဓာတ်ပုံများထဲက ဗီဒီယို ရွေးပါ")
            pressAction: model.pickerBusy ? null : () => model.pickVideo()
        }
    }

    // Chosen file
    Column {
        width: parent.width
        spacing: 12
        visible: model.block === AudioImportContentModel.ChosenFile

        Rectangle {
            objectName: "selectedFileCard"
            width: parent.width
            implicitHeight: Math.max(64, fileTexts.implicitHeight + 24)
            radius: 16
            color: AppTheme.components.cardColor
            border.color: AppTheme.components.cardBorder

            IconDisc {
                id: fileDisc
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                diameter: 40
                tone: DialogStyle.Teal
                iconText: "\u266A"
            }
            Column {
                id: fileTexts
                anchors.left: fileDisc.right
                anchors.leftMargin: 12
                anchors.right: clearButton.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    objectName: "fileTitle"
                    width: parent.width
                    text: model.fileTitle
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: AppTheme.bodyLarge.font.family
                    font.pixelSize: AppTheme.bodyLarge.font.pixelSize
                    font.weight: 600
                    color: AppTheme.colors.onSurface
                }
                Row {
                    width: parent.width
                    spacing: 6
                    Spinner {
                        visible: model.validating
                        width: 12
                        height: 12
                        anchors.verticalCenter: parent.verticalCenter
                        color: AppTheme.colors.accentText
                        running: visible
                    }
                    Text {
                        objectName: "fileSubtitle"
                        width: parent.width - (model.validating ? 18 : 0)
                        text: model.fileSubtitle
                        wrapMode: Text.Wrap
                        font.family: AppTheme.bodySmall.font.family
                        font.pixelSize: AppTheme.bodySmall.font.pixelSize
                        color: AppTheme.colors.textSupporting
                    }
                }
            }
            ToolButton {
                id: clearButton
                objectName: "clearFileButton"
                visible: !model.fileLocked
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 44
                implicitHeight: 44
                text: "\u2715"
                ToolTip.visible: hovered
                ToolTip.text: L10n.text("Delete", "ဖျက်မယ်")
                Accessible.name: L10n.text("Delete", "ဖျက်မယ်")
                onClicked: model.clearFile()
            }
        }
        ImportNoteLine {
            objectName: "shrinkNote"
            visible: model.shrinkNote !== ""
            icon: "\u21F2"
            text: model.shrinkNote
        }
        ImportNoteLine {
            objectName: "audioOnlyNote"
            visible: model.audioOnlyNote !== ""
            icon: "\u26E8"
            text: model.audioOnlyNote
        }
    }

    // Taking the audio out of a video
    Rectangle {
        objectName: "extractingCard"
        visible: model.block === AudioImportContentModel.Extracting
        width: parent.width
        implicitHeight: extractColumn.implicitHeight + 24
        radius: 16
        color: AppTheme.components.cardColor
        border.color: AppTheme.components.cardBorder
        Accessible.role: Accessible.AlertMessage
        Accessible.name: model.extractProgressText

        Column {
            id: extractColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10
            Item {
                width: parent.width
                implicitHeight: Math.max(44, extractTexts.implicitHeight)
                IconDisc {
                    id: filmDisc
                    anchors.verticalCenter: parent.verticalCenter
                    diameter: 40
                    tone: DialogStyle.Teal
                    iconText: "\u25A4"
                }
                Column {
                    id: extractTexts
                    anchors.left: filmDisc.right
                    anchors.leftMargin: 12
                    anchors.right: cancelButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    Text {
                        objectName: "extractTitle"
                        width: parent.width
                        text: model.extractTitle
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: AppTheme.bodyLarge.font.family
                        font.pixelSize: AppTheme.bodyLarge.font.pixelSize
                        font.weight: 600
                        color: AppTheme.colors.onSurface
                    }
                    Text {
                        width: parent.width
                        text: model.extractSubtitle
                        font.family: AppTheme.bodySmall.font.family
                        font.pixelSize: AppTheme.bodySmall.font.pixelSize
                        color: AppTheme.colors.textSupporting
                    }
                }
                PillButton {
                    id: cancelButton
                    objectName: "cancelExtractButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    kind: PillStyle.Text
                    width: Math.max(44, implicitWidth)
                    height: 44
                    leftPadding: 12
                    rightPadding: 12
                    text: L10n.text("Cancel", "မလုပ်တော့ပါ")
                    pressAction: () => model.clearFile()
                }
            }
            Text {
                objectName: "extractProgressText"
                width: parent.width
                text: model.extractProgressText
                wrapMode: Text.Wrap
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                color: AppTheme.colors.textSecondary
            }
            ProgressBar {
                objectName: "extractProgressBar"
                width: parent.width
                height: 4
                indeterminate: model.extractFraction < 0
                value: Math.max(0, model.extractFraction)
            }
            Text {
                objectName: "bigVideoLine"
                width: parent.width
                visible: model.bigVideo
                text: L10n.text("Big videos take a little longer to open.",
                                "ဗီဒီယိုကြီးတွေက ဖွင့်ဖို့ အချိန်နည်းနည်း ပိုကြာပါတယ်။")
                wrapMode: Text.Wrap
                font.family: AppTheme.bodySmall.font.family
                font.pixelSize: AppTheme.bodySmall.font.pixelSize
                color: AppTheme.colors.textSupporting
            }
        }
    }

    CaptureErrorCallout {
        objectName: "importErrorCallout"
        visible: model.errorTitle !== ""
        title: model.errorTitle
        body: model.errorBody
        actionLabel: model.canRepick ? DialogStyle.chooseAnotherFileLabel() : ""
        action: model.canRepick ? () => model.repick() : null
    }
}
