import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Auth

// One sample of the welcome illustration at one frame: what went in (heard or input) and what Corvella
// made of it. Read by assistive technologies as one label.
Rectangle {
    id: root

    property int feature: 0
    property var frame
    property real s: 1
    property bool dense: false

    readonly property var sample: Welcome.sample(feature, L10n.languageCode)
    readonly property real inner: width - 2 * padding
    readonly property real padding: 14 * s
    readonly property bool heard: feature === 0 || feature === 4

    implicitHeight: content.implicitHeight + 2 * padding
    radius: 22 * s
    color: AppTheme.components.illustrationCard
    border.width: 1
    border.color: AppTheme.components.illustrationCardBorder
    Accessible.role: Accessible.Graphic
    Accessible.name: Welcome.accessibleLabel(feature, L10n.languageCode)

    Column {
        id: content
        x: root.padding
        y: root.padding
        width: root.inner
        spacing: 14 * root.s

        // Heard card: "You said", the live wave and, for voice when there is room, the quoted transcript.
        Rectangle {
            objectName: "heardCard"
            visible: root.heard
            width: 0.84 * root.inner
            implicitHeight: heardColumn.implicitHeight + 20 * root.s
            height: visible ? implicitHeight : 0
            radius: 14 * root.s
            color: AppTheme.components.illustrationInset

            Column {
                id: heardColumn
                x: 12 * root.s
                y: 10 * root.s
                width: parent.width - 24 * root.s
                spacing: 6 * root.s

                Item {
                    width: parent.width
                    height: Math.max(heardLabel.height, wave.height)
                    Row {
                        id: heardLabel
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 5 * root.s
                        WelcomeIcon {
                            width: 14 * root.s
                            height: 14 * root.s
                            anchors.verticalCenter: parent.verticalCenter
                            name: "mic"
                            color: AppTheme.colors.primary
                        }
                        ProofText {
                            anchors.verticalCenter: parent.verticalCenter
                            scaleFactor: root.s
                            size: 12
                            weight: Font.Bold
                            text: root.sample.heardLabel || ""
                        }
                    }
                    ProofWave {
                        id: wave
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        scaleFactor: root.s
                        heights: root.frame ? root.frame.wave : []
                    }
                }
                ProofText {
                    objectName: "transcript"
                    visible: root.feature === 0 && !root.dense
                    width: parent.width
                    scaleFactor: root.s
                    size: 12.5
                    font.italic: true
                    color: AppTheme.colors.textSecondary
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    text: "“" + (root.sample.transcript || "") + "”"
                }
            }
        }

        // The input bubble and the map card show for some features only: each is made when its feature
        // first shows, not with every card.
        Loader {
            active: !root.heard
            visible: active
            width: 0.84 * root.inner
            height: active ? implicitHeight : 0
            sourceComponent: ProofInputBubble {
                s: root.s
                feature: root.feature
                frame: root.frame
                sample: root.sample
            }
        }

        ProofNoteCard {
            objectName: "noteCard"
            visible: root.feature !== 4
            x: 22 * root.s
            width: root.inner - 22 * root.s
            height: visible ? implicitHeight : 0
            s: root.s
            frame: root.frame
            sample: root.sample
        }

        Loader {
            active: root.feature === 4
            visible: active
            x: 22 * root.s
            width: root.inner - 22 * root.s
            height: active ? implicitHeight : 0
            sourceComponent: ProofMapCard {
                objectName: "mapCard"
                s: root.s
                frame: root.frame
                sample: root.sample
            }
        }

        // Voice: the question and the answer, raised to overlap the note card's lower edge.
        Column {
            objectName: "chat"
            visible: root.feature === 0
            width: root.inner
            spacing: 6 * root.s
            transform: Translate { y: -10 * root.s - content.spacing }
            height: visible ? implicitHeight - 10 * root.s - content.spacing : 0

            Item {
                width: parent.width
                height: question.height
                opacity: root.frame ? root.frame.question : 0
                transform: Translate { y: (1 - (root.frame ? root.frame.question : 0)) * 8 }
                Rectangle {
                    id: question
                    objectName: "question"
                    anchors.right: parent.right
                    width: parent.width * (L10n.isMyanmar ? 0.9 : 0.8)
                    height: questionText.implicitHeight + 16 * root.s
                    radius: 16 * root.s
                    color: AppTheme.colors.primary
                    Rectangle {
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        width: 16 * root.s
                        height: 16 * root.s
                        radius: 4 * root.s
                        color: parent.color
                    }
                    ProofText {
                        id: questionText
                        x: 12 * root.s
                        y: 8 * root.s
                        width: parent.width - 24 * root.s
                        scaleFactor: root.s
                        size: 13
                        color: "white"
                        wrapMode: Text.Wrap
                        text: root.sample.question || ""
                    }
                }
            }
            Item {
                width: parent.width
                height: answer.height
                opacity: root.frame ? root.frame.answer : 0
                transform: Translate { y: (1 - (root.frame ? root.frame.answer : 0)) * 8 }
                Rectangle {
                    id: answer
                    objectName: "answer"
                    width: parent.width * (L10n.isMyanmar ? 0.94 : 0.86)
                    height: answerColumn.implicitHeight + 16 * root.s
                    radius: 16 * root.s
                    color: AppTheme.components.illustrationReply
                    Rectangle {
                        anchors.left: parent.left
                        anchors.bottom: parent.bottom
                        width: 16 * root.s
                        height: 16 * root.s
                        radius: 4 * root.s
                        color: parent.color
                    }
                    Column {
                        id: answerColumn
                        x: 12 * root.s
                        y: 8 * root.s
                        width: parent.width - 24 * root.s
                        spacing: 3 * root.s
                        Row {
                            spacing: 5 * root.s
                            WelcomeIcon {
                                width: 12 * root.s
                                height: 12 * root.s
                                anchors.verticalCenter: parent.verticalCenter
                                name: "sparkle"
                                color: AppTheme.colors.primary
                            }
                            ProofText {
                                anchors.verticalCenter: parent.verticalCenter
                                scaleFactor: root.s
                                size: 11.5
                                weight: Font.Bold
                                color: AppTheme.colors.accentText
                                text: root.sample.answerLabel || ""
                            }
                        }
                        ProofText {
                            width: parent.width
                            scaleFactor: root.s
                            size: 13
                            wrapMode: Text.Wrap
                            text: root.sample.answer || ""
                        }
                    }
                }
            }
        }
    }
}
