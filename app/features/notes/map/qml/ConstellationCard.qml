import QtQuick
import QtQuick.Shapes
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.NoteMap

// One note on the map of all notes: its title and how many links it has; a note without a close partner is
// dashed. It reports its size once laid out, and stays invisible until every card has reported. The pointer never
// reaches it: the screen's pointer area finds the card under the pointer from the state's boxes, hovers it and
// taps it (the world may be clipped out of the pointer's reach).
Rectangle {
    id: card

    required property var screenState
    required property var modelData
    readonly property string nodeId: modelData.id
    readonly property bool unlinked: modelData.degree === 0
    readonly property bool selected: screenState.selected === nodeId
    // Each read of a list property hands the card a copy of it: these ask for the one answer instead.
    readonly property bool hit: screenState.findText, screenState.isHit(nodeId)
    readonly property bool focusNote: (screenState.hovered !== "" ? screenState.hovered : screenState.selected) === nodeId
    readonly property bool dimmed: (screenState.hovered, screenState.selected, screenState.layoutRevision, screenState.outOfFocus(nodeId))
                                   || (screenState.findText.trim() !== "" && !hit)
    readonly property bool dark: AppTheme.dark
    readonly property color borderColour: NoteMapLook.constellationBorder(dark, selected, hit, focusNote)

    // The card's rectangle shrunk by 0.5 on every side, with round corners, as one path from the top left.
    function outline(w, h, r) {
        const a = " A " + r + " " + r + " 0 0 1 "
        return "M " + (0.5 + r) + " 0.5 H " + (0.5 + w - r) + a + (0.5 + w) + " " + (0.5 + r)
             + " V " + (0.5 + h - r) + a + (0.5 + w - r) + " " + (0.5 + h)
             + " H " + (0.5 + r) + a + "0.5 " + (0.5 + h - r)
             + " V " + (0.5 + r) + a + (0.5 + r) + " 0.5"
    }

    objectName: "constellationCard:" + nodeId
    readonly property point place: screenState.layoutRevision, screenState.cardPlace(nodeId)
    x: place.x
    y: place.y
    width: 196
    height: bodyHeight + 16
    opacity: !screenState.allMeasured ? 0 : (dimmed ? 0.4 : 1)
    Behavior on opacity { NumberAnimation { duration: 150 } }
    radius: 12
    color: focusNote && !selected ? NoteMapLook.constellationFocusFill(dark) : AppTheme.colors.surface
    Behavior on color { ColorAnimation { duration: 200 } }
    border.width: unlinked && !selected && !hit ? 0 : (selected || hit ? 2 : 1)
    border.color: borderColour
    Behavior on border.color { ColorAnimation { duration: 200 } }

    onWidthChanged: screenState.reportSize(nodeId, width, height)
    onHeightChanged: screenState.reportSize(nodeId, width, height)
    Component.onCompleted: screenState.reportSize(nodeId, width, height)

    Accessible.role: Accessible.Button
    Accessible.name: modelData.title
    Accessible.selected: selected
    Accessible.onPressAction: screenState.tapNote(nodeId)

    Shape {
        anchors.fill: parent
        visible: card.unlinked && !card.selected && !card.hit
        ShapePath {
            strokeColor: card.borderColour
            strokeWidth: 1.2
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            // In stroke widths: dashes 4.5 long, gaps 3.5.
            dashPattern: [3.75, 2.92]
            PathSvg { path: card.outline(card.width - 1, card.height - 1, 12) }
        }
    }

    // Placed by hand rather than in a Column and a Row: with 2,000 cards, every item less is one node fewer
    // that the software scene graph walks whenever the world moves.
    readonly property real bodyHeight: title.height + 4 + Math.max(linkIcon.visible ? linkIcon.height : 0, degree.height)
    Text {
        id: title
        x: 10
        y: 8
        width: card.width - 20
        text: card.modelData.title
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        color: AppTheme.colors.onSurface
        font: AppTheme.font(13, Font.DemiBold)
        lineHeightMode: Text.ProportionalHeight
        lineHeight: L10n.lineHeight(LineSpacing.MapContent, text)
    }
    TintedIcon {
        id: linkIcon
        readonly property real rowHeight: Math.max(visible ? height : 0, degree.height)
        x: 10
        y: title.y + title.height + 4 + (rowHeight - height) / 2
        source: card.unlinked ? "icons/link-off.svg" : "icons/link.svg"
        sourceSize: Qt.size(13, 13)
        color: AppTheme.colors.textSecondary
    }
    Text {
        id: degree
        x: linkIcon.visible ? linkIcon.x + linkIcon.width + 4 : 10
        y: title.y + title.height + 4
        text: card.modelData.degreeText
        color: AppTheme.colors.textSecondary
        font: AppTheme.font(11)
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
