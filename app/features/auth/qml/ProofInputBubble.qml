import QtQuick
import Corvella.Theme
import Corvella.Auth

// The input of the photo, YouTube and document samples: an animated thumbnail beside the input's name and
// a detail line.
Rectangle {
    id: root

    property real s: 1
    // 1 photo, 2 youtube, 3 document.
    property int feature: 1
    property var frame
    property var sample: ({})

    readonly property color subtle: AppTheme.components.illustrationInset

    implicitHeight: row.implicitHeight + 20 * s
    radius: 14 * s
    color: subtle

    Row {
        id: row
        x: 10 * root.s
        y: 10 * root.s
        width: root.width - 20 * root.s
        spacing: 12 * root.s

        Item {
            id: thumb
            width: root.feature === 2 ? 70 * root.s : 48 * root.s
            height: root.feature === 2 ? 44 * root.s : 56 * root.s
            anchors.verticalCenter: parent.verticalCenter

            // Photo: a tilted paper page that a teal bar scans from top to bottom.
            Rectangle {
                visible: root.feature === 1
                anchors.centerIn: parent
                width: 44 * root.s
                height: 54 * root.s
                radius: 7 * root.s
                rotation: -0.07 * 180 / Math.PI
                color: WelcomeProofLook.paper()
                border.width: 1
                border.color: WelcomeProofLook.paperEdge()
                clip: true

                ProofPageLines {
                    x: 7 * root.s
                    y: 9 * root.s
                    scaleFactor: root.s
                    count: 5
                    baseWidth: 30
                    barHeight: 3
                    gap: 5
                    color: WelcomeProofLook.paperLines()
                }
                Rectangle {
                    objectName: "scanBar"
                    visible: root.frame.scanning
                    width: parent.width
                    height: 2.5 * root.s
                    y: root.frame.scanOffset * root.s
                    color: AppTheme.colors.primary
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width
                        height: parent.height * 4
                        color: AppTheme.colors.primary
                        opacity: 0.18
                    }
                }
            }

            // YouTube: a dark frame with a swelling play button and a red progress line.
            Rectangle {
                visible: root.feature === 2
                anchors.fill: parent
                radius: 8 * root.s
                color: WelcomeProofLook.videoFrame()
                clip: true

                Rectangle {
                    anchors.centerIn: parent
                    width: 24 * root.s
                    height: 17 * root.s
                    radius: 5 * root.s
                    color: WelcomeProofLook.videoRed()
                    scale: root.frame.playScale
                    WelcomeIcon {
                        anchors.centerIn: parent
                        width: 14 * root.s
                        height: 14 * root.s
                        name: "play"
                        color: "white"
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: 70 * root.s * root.frame.input
                    height: 3 * root.s
                    color: WelcomeProofLook.videoRed()
                }
            }

            // Document: a white page with a blue header whose lines light up one after another.
            Rectangle {
                visible: root.feature === 3
                anchors.centerIn: parent
                width: 42 * root.s
                height: 52 * root.s
                radius: 6 * root.s
                color: "white"
                border.width: 1
                border.color: WelcomeProofLook.documentEdge()
                clip: true

                Rectangle {
                    width: parent.width
                    height: 9 * root.s
                    color: WelcomeProofLook.documentHeader()
                }
                ProofPageLines {
                    x: 7 * root.s
                    y: 15 * root.s
                    scaleFactor: root.s
                    count: 4
                    baseWidth: 28
                    lit: root.frame.litBars
                    color: WelcomeProofLook.documentLines()
                    litColor: AppTheme.colors.primary
                }
            }
        }

        Column {
            width: row.width - thumb.width - row.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6 * root.s

            Row {
                spacing: 5 * root.s
                WelcomeIcon {
                    width: 14 * root.s
                    height: 14 * root.s
                    anchors.verticalCenter: parent.verticalCenter
                    name: root.feature === 1 ? "image" : (root.feature === 2 ? "play" : "document")
                    color: root.feature === 2 ? WelcomeProofLook.videoRed() : AppTheme.colors.primary
                }
                ProofText {
                    anchors.verticalCenter: parent.verticalCenter
                    scaleFactor: root.s
                    size: 12
                    weight: Font.Bold
                    text: root.sample.inputName || ""
                }
            }
            ProofPageLines {
                visible: root.feature === 1
                scaleFactor: root.s
                count: 2
                baseWidth: 110
                barHeight: 5
                gap: 6
                color: AppTheme.components.illustrationPlaceholder
            }
            ProofText {
                visible: root.feature !== 1
                width: parent.width
                scaleFactor: root.s
                size: 13
                weight: Font.DemiBold
                maximumLineCount: 1
                elide: Text.ElideRight
                text: root.sample.inputDetail || ""
            }
        }
    }
}
