import QtQuick
import Corvella.WindowVisibility
import Corvella.Notes
import Corvella.Theme
import Corvella.L10n

// The loading placeholder of a list of note cards, optionally under a bar where a day header would stand.
// It breathes between 45 % and full opacity unless the user asked for reduced motion.
Column {
    id: skeleton

    property int cardCount: 2
    property bool showHeader: false
    property real pulse: 1
    readonly property bool fading: fade.running
    readonly property bool dark: AppTheme.dark

    opacity: AppMotion.reduced ? 1 : 0.45 + 0.55 * pulse

    Accessible.role: Accessible.StaticText
    Accessible.name: L10n.text("Loading notes…", "မှတ်စုတွေ ဖွင့်နေပါတယ်…")

    SequentialAnimation on pulse {
        id: fade
        running: !AppMotion.reduced && AppWindow.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 1100; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 1100; easing.type: Easing.InOutQuad }
    }

    Item {
        visible: skeleton.showHeader
        width: skeleton.width
        height: 40
        Accessible.ignored: true
        Block {
            width: 64
            height: 14
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Repeater {
        model: skeleton.cardCount

        delegate: Item {
            id: placeholder
            required property int index
            width: skeleton.width
            height: frame.height + 8
            Accessible.ignored: true

            Rectangle {
                id: frame
                y: 4
                width: parent.width
                height: lines.implicitHeight + 28
                radius: 16
                color: NoteCardLook.placeholderFill(skeleton.dark)
                border.width: 1
                border.color: NoteCardLook.quietBorder(skeleton.dark)

                Column {
                    id: lines
                    x: 14
                    y: 14
                    width: frame.width - 28

                    Item {
                        width: lines.width
                        height: 21
                        Block {
                            width: lines.width - 30
                            height: 13
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Item { width: 1; height: 8 }
                    Item {
                        width: lines.width
                        height: 22
                        Row {
                            spacing: 6
                            Block { width: 74; height: 22; radius: 7 }
                            Block { width: 64; height: 22; radius: 7 }
                        }
                        Block {
                            width: 52
                            height: 11
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                    Item { width: 1; height: 12 }
                    Block { width: lines.width; height: 11 }
                    Item { width: 1; height: 9 }
                    Block {
                        objectName: "lastLine"
                        width: frame.width * NoteCardLook.placeholderLineFraction(placeholder.index)
                        height: 11
                    }
                    Item { width: 1; height: 4 }
                }
            }
        }
    }

    component Block: Rectangle {
        radius: 6
        color: NoteCardLook.placeholderBlock(skeleton.dark)
    }
}
