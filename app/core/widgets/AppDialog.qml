import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme

// The frame of every other centred dialog: optional icon disc, title, content and actions. With an icon
// everything is centred; without one, title and content start-align. Two actions stand side by side, equal
// in width and height; any other number stacks full width. Actions close the dialog with whatever result the
// caller sets.
T.Popup {
    id: root

    property string iconText: ""
    property url iconSource: ""
    property int tone: DialogStyle.Teal
    property string title: ""
    property Item content: null
    property list<Item> actions

    readonly property bool hasIcon: iconText !== "" || iconSource.toString() !== ""
    // The default look of text in the content (for PopupTextLine): the popup body at line height 1.45,
    // recoloured.
    readonly property var contentStyle: ({
        font: PopupText.plain(AppTheme.font(15, Font.Normal)),
        lineHeight: 1.45,
        color: AppTheme.colors.textSupportingStrong
    })

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    width: Math.min(360, (parent ? parent.width : 360) - 48)
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 24

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0x13 / 255, 0x21 / 255, 0x2F / 255, 0.4)
        Accessible.role: Accessible.Button
        Accessible.name: DialogStyle.dismissLabel()
    }

    background: PopupCard {}

    onContentChanged: if (content) {
        content.parent = contentSlot
        content.width = Qt.binding(() => contentSlot.width)
    }

    contentItem: PopupTheme {
        implicitHeight: column.implicitHeight
        Column {
            id: column
            width: parent.width
            spacing: 0

            IconDisc {
                visible: root.hasIcon
                anchors.horizontalCenter: parent.horizontalCenter
                diameter: 56
                iconText: root.iconText
                iconSource: root.iconSource
                tone: root.tone
            }
            Item { width: 1; height: 16; visible: root.hasIcon }
            PopupTextLine {
                objectName: "dialogTitle"
                visible: root.title !== ""
                width: parent.width
                text: root.title
                textStyle: Object.assign(PopupText.title(root.title), { lineHeight: 1.4 })
                horizontalAlignment: root.hasIcon ? Text.AlignHCenter : Text.AlignLeft
                Accessible.role: Accessible.Heading
            }
            Item { width: 1; height: 10; visible: root.title !== "" && root.content !== null }
            Item {
                id: contentSlot
                visible: root.content !== null
                width: parent.width
                height: root.content ? root.content.height : 0
            }
            Item { width: 1; height: 22; visible: root.actions.length > 0 }
            Item {
                id: actionArea
                objectName: "actionArea"
                visible: root.actions.length > 0
                width: parent.width
                readonly property bool sideBySide: root.actions.length === 2
                height: sideBySide ? rowHeight : stackHeight
                readonly property real rowHeight: root.actions.length === 2
                                                  ? Math.max(root.actions[0].implicitHeight,
                                                             root.actions[1].implicitHeight)
                                                  : 0
                readonly property real stackHeight: {
                    let h = 0
                    for (let i = 0; i < root.actions.length; ++i)
                        h += root.actions[i].implicitHeight + (i > 0 ? 8 : 0)
                    return h
                }
                function place() {
                    let y = 0
                    for (let i = 0; i < root.actions.length; ++i) {
                        const a = root.actions[i]
                        a.parent = actionArea
                        if (sideBySide) {
                            a.x = i * (width + 10) / 2
                            a.y = 0
                            a.width = Qt.binding(() => (actionArea.width - 10) / 2)
                            a.height = Qt.binding(() => actionArea.rowHeight)
                        } else {
                            a.x = 0
                            a.y = y
                            a.width = Qt.binding(() => actionArea.width)
                            y += a.implicitHeight + 8
                        }
                    }
                }
                onWidthChanged: place()
                Component.onCompleted: place()
            }
        }
    }
}
