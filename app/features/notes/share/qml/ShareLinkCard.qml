import QtQuick
import QtQuick.Templates as T
import Corvella.Widgets
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes
import Corvella.NoteShare

// "Share link": the filled teal card with the link icon (a progress ring while busy), the title, the
// subtitle and a forward arrow. Busy, it takes no taps.
T.AbstractButton {
    id: card
    objectName: "shareLinkCard"

    property string subtitle: ""
    property bool busy: false
    property var tapAction: null
    readonly property bool dark: AppTheme.dark
    readonly property color ink: ShareSheetLook.onTeal(dark)

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(64, texts.implicitHeight + 24)
    text: L10n.text("Share link", "လင့်ခ် မျှဝေမယ်")
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: text + ", " + subtitle
    onClicked: if (!busy && typeof tapAction === "function") tapAction()
    Keys.onReturnPressed: clicked()

    background: Rectangle {
        radius: 16
        color: ShareSheetLook.teal(card.dark)
        opacity: card.busy ? 0.8 : (card.down ? 0.9 : 1)
    }

    contentItem: Item {
        Item {
            id: lead
            x: 16
            width: 24
            height: 24
            anchors.verticalCenter: parent.verticalCenter
            NoteGlyph {
                visible: !card.busy
                name: Qt.resolvedUrl("icons/link.svg")
                size: 22
                color: card.ink
            }
            Spinner {
                objectName: "shareLinkBusy"
                visible: card.busy
                running: card.busy
                anchors.fill: parent
                color: card.ink
            }
        }
        Column {
            id: texts
            anchors { left: lead.right; leftMargin: 14; right: arrow.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            spacing: 2
            Text {
                width: parent.width
                text: card.text
                font: AppTheme.font(15, Font.DemiBold)
                color: card.ink
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: card.subtitle
                font: AppTheme.font(13)
                color: card.ink
                opacity: 0.85
                wrapMode: Text.Wrap
            }
        }
        NoteGlyph {
            id: arrow
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            name: Qt.resolvedUrl("icons/arrow-forward.svg")
            size: 18
            color: card.ink
        }
    }
}
