import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Import
import Corvella.PhotoPreview
import Corvella.CameraCapture

// The camera of a photo note: the live picture to aim with and a shutter; the still to look over, taken
// again or used; and, where the camera cannot be used, why, with a photo file to pick instead.
Rectangle {
    id: page

    // The id of the request that waits for the photo.
    property string request: ""
    readonly property alias model: camera

    color: AppTheme.colors.pageBackground
    focus: true

    CameraPageModel {
        id: camera
        request: page.request
        onPickFailed: (title, body) => PhotoPreview.showPickError(page, title, body)
    }

    // The window's back action.
    function handleBack() {
        camera.close()
        return true
    }
    Keys.onEscapePressed: camera.close()
    Keys.onSpacePressed: camera.shutter()
    Keys.onReturnPressed: camera.state === "review" ? camera.usePhoto() : camera.shutter()

    CaptureAppBar {
        id: bar
        title: L10n.text("Camera", "ကင်မရာ")
        closeAction: () => camera.close()
    }

    Column {
        id: body
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        x: Math.max(16, (page.width - 720) / 2)
        width: Math.min(720, page.width - 32)
        spacing: 12

        Text {
            objectName: "cameraHint"
            width: parent.width
            visible: !camera.unavailable
            text: camera.hint
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.colors.textSupporting
            font.pixelSize: AppTheme.bodySmall.font.pixelSize
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.FormHint, text)
        }
        Rectangle {
            id: stage
            objectName: "cameraStage"
            visible: !camera.unavailable
            width: parent.width
            // As tall as a landscape camera picture at this width, within the room the controls leave.
            height: Math.max(160, Math.min(width * 3 / 4, body.height - controls.height - 60))
            radius: 14
            clip: true
            color: AppTheme.colors.surfaceContainerHighest
            CameraFrameView {
                objectName: "cameraFrame"
                anchors.fill: parent
                model: camera
            }
            Spinner {
                anchors.centerIn: parent
                visible: camera.state === "starting" || camera.state === "capturing" || camera.working
                running: visible
            }
        }

        Column {
            id: problem
            objectName: "cameraProblem"
            visible: camera.unavailable
            width: parent.width
            spacing: 16
            topPadding: 24
            CaptureHero {
                icon: "\u25C9"
            }
            CaptureErrorCallout {
                objectName: "cameraProblemCallout"
                title: camera.problemTitle
                body: camera.problemBody
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                PillButton {
                    objectName: "tryAgainButton"
                    visible: camera.canTryAgain
                    implicitHeight: 44
                    kind: PillStyle.Secondary
                    text: L10n.text("Try again", "ထပ်ကြိုးစားမယ်", "camera page")
                    pressAction: () => camera.tryAgain()
                }
                PillButton {
                    objectName: "openSettingsButton"
                    visible: camera.canOpenSettings
                    implicitHeight: 44
                    kind: PillStyle.Secondary
                    text: L10n.text("Open Settings", "ဆက်တင် ဖွင့်မယ်", "camera page")
                    pressAction: () => camera.openSettings()
                }
            }
            CapturePrimaryButton {
                objectName: "chooseFileButton"
                glyph: "\u25A3"
                label: L10n.text("Choose a file instead", "ဖိုင်ထဲက ပုံ ရွေးမယ်")
                busy: camera.working
                tapAction: () => camera.chooseFile()
            }
        }

        Column {
            id: controls
            visible: !camera.unavailable
            width: parent.width
            spacing: 12
            CaptureErrorCallout {
                objectName: "pictureFailedCallout"
                visible: camera.pictureFailed && camera.state === "live"
                title: camera.problemTitle
                body: camera.problemBody
            }
            Item {
                width: parent.width
                height: 76
                visible: camera.state !== "review"
                Rectangle {
                    id: shutter
                    objectName: "shutterButton"
                    anchors.centerIn: parent
                    width: 72
                    height: 72
                    radius: 36
                    color: "transparent"
                    border.width: 4
                    border.color: AppTheme.colors.primary
                    opacity: camera.state === "live" ? 1 : 0.45
                    Accessible.role: Accessible.Button
                    Accessible.name: L10n.text("Take photo", "ဓာတ်ပုံရိုက်မယ်")
                    Rectangle {
                        anchors.centerIn: parent
                        width: shutterTap.pressed ? 50 : 56
                        height: width
                        radius: width / 2
                        color: AppTheme.colors.primary
                    }
                    TapHandler {
                        id: shutterTap
                        enabled: camera.state === "live"
                        onTapped: camera.shutter()
                    }
                }
            }
            Row {
                width: parent.width
                spacing: 10
                visible: camera.state === "review"
                PillButton {
                    objectName: "retakeButton"
                    width: (parent.width - 10) / 2
                    implicitHeight: 52
                    kind: PillStyle.Secondary
                    iconText: "\u21BB"
                    text: L10n.text("Retake", "ပြန်ရိုက်မယ်")
                    enabled: !camera.working
                    pressAction: () => camera.retake()
                }
                CapturePrimaryButton {
                    objectName: "usePhotoButton"
                    width: (parent.width - 10) / 2
                    glyph: "\u2713"
                    label: L10n.text("Use photo", "ဒီပုံကို သုံးမယ်")
                    busy: camera.working
                    tapAction: () => camera.usePhoto()
                }
            }
            Item { width: 1; height: 8 }
        }
    }
}
