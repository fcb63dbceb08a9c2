import QtQuick
import Corvella.Theme
import Corvella.Vocabulary

// A text-only action of a term row. Without an action it is drawn at 40 % and does not react, so that the
// row keeps its shape while the list cannot be changed (offline).
Item {
    id: root

    property string label: ""
    property color color: AppTheme.colors.onSurface
    // A function to call, or null.
    property var action: null
    readonly property bool active: typeof root.action === "function"

    implicitWidth: caption.implicitWidth + 16
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: root.label
    Accessible.onPressAction: if (root.active) root.action()

    Text {
        id: caption
        anchors.centerIn: parent
        text: root.label
        textFormat: Text.PlainText
        font: AppTheme.font(13, Font.Bold)
        color: root.active ? root.color : VocabularyLook.inert(root.color)
    }
    MouseArea {
        anchors.fill: parent
        enabled: root.active
        cursorShape: root.active ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.action()
    }
}
