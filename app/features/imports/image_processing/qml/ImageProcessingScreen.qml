import QtQuick
import Corvella.WindowVisibility
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import
import Corvella.ImageProcessing

// Photos turned into a note: the step, the time spent, rotating messages and tips while it works; after a
// failure, Retry or Edit photos by the kind of failure, and Go Back. Cancel asks first. Only the error step
// lets the window's back action close the screen.
Rectangle {
    id: screen

    property var photos: null
    property string language: ""
    property string styleId: ""
    property string source: "gallery"
    readonly property alias controller: controller
    // Previews show the first step without starting a run.
    property bool autoStart: true

    color: AppTheme.colors.pageBackground

    ImageProcessingController {
        id: controller
        photos: screen.photos
        language: screen.language
        styleId: screen.styleId
        source: screen.source
        context: screen
    }
    Component.onCompleted: if (autoStart) Qt.callLater(controller.start)

    function askCancel() {
        const texts = controller.cancelPrompt()
        ConfirmDialog.show(screen, {
            title: texts.title, message: texts.message, confirmLabel: texts.confirmLabel,
            cancelLabel: texts.cancelLabel, iconText: "\u2715", isDestructive: true
        }).then(confirmed => { if (confirmed) controller.cancel() })
    }
    // The window's back action: closes only in the error step; elsewhere it asks to cancel, except once done.
    function handleBack() {
        if (controller.step === "error")
            controller.goBack()
        else if (controller.step !== "completed")
            askCancel()
        return true
    }
    Keys.onEscapePressed: handleBack()
    focus: true

    readonly property bool working: controller.step !== "error" && controller.step !== "completed"

    Column {
        id: progressColumn
        objectName: "processingColumn"
        visible: controller.step !== "error"
        width: Math.min(440, screen.width - 48)
        anchors.centerIn: parent
        spacing: 18
        opacity: 0
        transform: Translate { id: slide; y: screen.height * 0.08 }
        Component.onCompleted: entrance.start()
        ParallelAnimation {
            id: entrance
            NumberAnimation { target: progressColumn; property: "opacity"; to: 1; duration: 600; easing.type: Easing.OutCubic }
            NumberAnimation { target: slide; property: "y"; to: 0; duration: 600; easing.type: Easing.OutCubic }
        }

        Item {
            width: 120; height: 120
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: 2
                Rectangle {
                    required property int index
                    anchors.centerIn: parent
                    width: 80 + pulse.value * (24 + index * 16)
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: AppTheme.colors.formAccent
                    opacity: (1 - pulse.value) * 0.35
                }
            }
            Rectangle {
                anchors.centerIn: parent
                width: 80; height: 80; radius: 40
                color: AppTheme.colors.formAccent
                Text {
                    id: stepIcon
                    anchors.centerIn: parent
                    text: controller.step === "reading" ? "\u2637" : "\u2726"
                    font.pixelSize: 34
                    color: "white"
                    y: controller.step === "reading" ? Math.sin(motion.value * Math.PI * 2) * 3 : 0
                    rotation: controller.step === "reading" ? 0 : motion.value * 360
                }
            }
            QtObject {
                id: pulse
                property real value: 0
            }
            QtObject {
                id: motion
                property real value: 0
            }
            SequentialAnimation {
                running: screen.working && AppWindow.visible
                loops: Animation.Infinite
                NumberAnimation { target: pulse; property: "value"; from: 0; to: 1; duration: 1500 }
                NumberAnimation { target: pulse; property: "value"; from: 1; to: 0; duration: 1500 }
            }
            NumberAnimation {
                running: screen.working && AppWindow.visible
                loops: Animation.Infinite
                target: motion; property: "value"; from: 0; to: 1; duration: 2000
            }
        }
        Text {
            objectName: "stepCounter"
            anchors.horizontalCenter: parent.horizontalCenter
            text: controller.stepCounter
            color: AppTheme.colors.textSupporting
            font.pixelSize: AppTheme.bodySmall.font.pixelSize
        }
        Text {
            objectName: "headline"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: controller.headline
            wrapMode: Text.Wrap
            color: AppTheme.colors.onSurface
            font.family: AppTheme.titleMedium.font.family
            font.pixelSize: AppTheme.titleMedium.font.pixelSize + 4
            font.bold: true
        }
        Text {
            objectName: "elapsed"
            anchors.horizontalCenter: parent.horizontalCenter
            text: controller.elapsed
            color: AppTheme.colors.textSecondary
            font.pixelSize: AppTheme.bodyMedium.font.pixelSize
        }
        Rectangle {
            width: parent.width; height: 6; radius: 3
            color: AppTheme.colors.textFaint
            clip: true
            Rectangle {
                id: band
                width: parent.width / 2; height: parent.height; radius: 3
                color: AppTheme.colors.formAccent
                x: shimmer.value * 2 * parent.width - parent.width / 2
            }
            QtObject { id: shimmer; property real value: 0 }
            NumberAnimation {
                running: screen.working && AppWindow.visible
                loops: Animation.Infinite
                target: shimmer; property: "value"; from: 0; to: 1; duration: 1500
            }
        }
        Text {
            objectName: "message"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: controller.message
            maximumLineCount: 2
            elide: Text.ElideRight
            wrapMode: Text.Wrap
            color: AppTheme.colors.textSupporting
            font.pixelSize: AppTheme.bodyMedium.font.pixelSize
        }
        Rectangle {
            width: parent.width
            height: tipColumn.implicitHeight + 24
            radius: 14
            color: AppTheme.colors.pageBackground
            border.color: AppTheme.colors.textFaint
            Column {
                id: tipColumn
                x: 12; y: 12
                width: parent.width - 24
                spacing: 8
                Row {
                    width: parent.width
                    spacing: 8
                    Text { text: "\u2605"; font.pixelSize: 16; color: AppTheme.colors.accentText }
                    Text {
                        objectName: "tip"
                        width: parent.width - 32
                        text: controller.tip
                        wrapMode: Text.Wrap
                        color: AppTheme.colors.onSurface
                        font.pixelSize: AppTheme.bodySmall.font.pixelSize
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    Repeater {
                        model: 3
                        Rectangle {
                            required property int index
                            width: controller.tipIndex === index ? 18 : 6
                            height: 6; radius: 3
                            color: controller.tipIndex === index ? AppTheme.colors.formAccent : AppTheme.colors.textFaint
                        }
                    }
                }
            }
        }
        PillButton {
            objectName: "cancelButton"
            width: parent.width
            implicitHeight: 48
            kind: PillStyle.Secondary
            text: L10n.text("Cancel", "မလုပ်တော့ပါ")
            enabled: screen.working
            pressAction: () => screen.askCancel()
        }
    }

    Column {
        objectName: "errorColumn"
        visible: controller.step === "error"
        width: Math.min(440, screen.width - 48)
        anchors.centerIn: parent
        spacing: 16
        Rectangle {
            width: 80; height: 80; radius: 40
            anchors.horizontalCenter: parent.horizontalCenter
            color: AppTheme.colors.errorContainer
            Text {
                anchors.centerIn: parent
                text: controller.noContent ? "\u2315" : "\u26A0"
                font.pixelSize: 32
                color: AppTheme.colors.errorText
            }
        }
        Text {
            objectName: "errorTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: controller.errorTitle
            color: AppTheme.colors.onSurface
            font.pixelSize: AppTheme.titleMedium.font.pixelSize + 2
            font.bold: true
        }
        Text {
            objectName: "errorBody"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: controller.errorBody
            color: AppTheme.colors.textSupporting
            font.pixelSize: AppTheme.bodyMedium.font.pixelSize
        }
        CapturePrimaryButton {
            objectName: "retryButton"
            visible: controller.offersRetry
            label: L10n.text("Retry", "ထပ်မံကြိုးစားမယ်", "photo processing")
            glyph: "\u21BB"
            tapAction: () => controller.retry()
        }
        PillButton {
            objectName: "editPhotosTextButton"
            visible: controller.offersRetry
            width: parent.width
            implicitHeight: 44
            kind: PillStyle.Text
            iconText: "\u25A3"
            text: L10n.text("Edit photos", "ဓာတ်ပုံ ပြန်ပြင်မယ်")
            pressAction: () => controller.editPhotos()
        }
        CapturePrimaryButton {
            objectName: "editPhotosButton"
            visible: !controller.offersRetry
            label: L10n.text("Edit photos", "ဓာတ်ပုံ ပြန်ပြင်မယ်")
            glyph: "\u25A3"
            tapAction: () => controller.editPhotos()
        }
        PillButton {
            objectName: "goBackButton"
            width: parent.width
            implicitHeight: 48
            kind: PillStyle.Secondary
            text: L10n.text("Go Back", "နောက်ပြန်မယ်")
            pressAction: () => controller.goBack()
        }
    }
}
