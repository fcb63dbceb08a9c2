import QtQuick
import Corvella.Theme
import Corvella.Auth

// "Corvella wrote": the note made from the sample, its title and lines rising into place as the play runs,
// with a teal sparkle badge on its upper edge.
Item {
    id: root

    property real s: 1
    property var frame
    property var sample: ({})

    implicitHeight: card.implicitHeight

    function shift(x) { return (1 - x) * 8 }

    Rectangle {
        id: card
        width: root.width
        implicitHeight: column.implicitHeight + 24 * root.s
        radius: 16 * root.s
        color: AppTheme.components.cardColor
        border.width: 1
        border.color: AppTheme.components.illustrationNoteBorder

        Column {
            id: column
            x: 12 * root.s
            y: 12 * root.s
            width: parent.width - 24 * root.s
            spacing: 6 * root.s

            Row {
                spacing: 5 * root.s
                WelcomeIcon {
                    width: 13 * root.s
                    height: 13 * root.s
                    anchors.verticalCenter: parent.verticalCenter
                    name: "sparkle"
                    color: AppTheme.colors.accentText
                }
                ProofText {
                    anchors.verticalCenter: parent.verticalCenter
                    scaleFactor: root.s
                    size: 11.5
                    weight: Font.DemiBold
                    color: AppTheme.colors.textSecondary
                    text: root.sample.wroteLabel || ""
                }
            }
            ProofText {
                objectName: "noteTitle"
                width: parent.width
                scaleFactor: root.s
                size: 15
                weight: Font.ExtraBold
                wrapMode: Text.Wrap
                text: root.sample.title || ""
                opacity: root.frame.title
                transform: Translate { y: root.shift(root.frame.title) }
            }
            Repeater {
                model: root.sample.lines || []
                Row {
                    required property int index
                    required property string modelData
                    objectName: "noteLine" + index
                    width: column.width
                    spacing: 7 * root.s
                    opacity: root.frame.lines[index]
                    transform: Translate { y: root.shift(root.frame.lines[index]) }
                    WelcomeIcon {
                        y: 2 * root.s
                        width: 14 * root.s
                        height: 14 * root.s
                        name: "check"
                        color: WelcomeProofLook.noteCheck()
                    }
                    ProofText {
                        width: parent.width - 21 * root.s
                        scaleFactor: root.s
                        size: 13
                        wrapMode: Text.Wrap
                        text: parent.modelData
                    }
                }
            }
        }
    }

    // The sparkle badge sits on the card's upper edge.
    Rectangle {
        x: root.width - 14 * root.s - width
        y: -18 * root.s
        width: 32 * root.s
        height: width
        radius: width / 2
        color: AppTheme.colors.primary
        Rectangle {
            z: -1
            anchors.centerIn: parent
            width: parent.width + 10 * root.s
            height: width
            radius: width / 2
            color: AppTheme.colors.primary
            opacity: 0.18
        }
        WelcomeIcon {
            anchors.centerIn: parent
            width: 16 * root.s
            height: 16 * root.s
            name: "sparkle"
            color: "white"
        }
    }
}
