import QtQuick
import Corvella.Theme
import Corvella.Chat

// The frame of an answer: a plain card with a thin border whose top-left corner is squared off toward the
// avatar. Its look is chatAiBubbleDecoration's.
Item {
    id: card

    default property alias content: holder.data
    property real padding: 14
    readonly property var look: ChatViews.aiBubbleDecoration(AppTheme.dark)

    implicitWidth: holder.childrenRect.width + 2 * padding
    implicitHeight: holder.childrenRect.height + 2 * padding

    Rectangle {
        anchors.fill: parent
        radius: card.look.radius
        color: card.look.fill
        border.width: 1
        border.color: card.look.border
    }
    // The squared corner: the fill and the two border lines over the rounded one.
    Rectangle {
        width: card.look.radius
        height: card.look.radius
        color: card.look.fill
        Rectangle { width: parent.width; height: 1; color: card.look.border }
        Rectangle { width: 1; height: parent.height; color: card.look.border }
    }

    Item {
        id: holder
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        height: childrenRect.height
    }
}
