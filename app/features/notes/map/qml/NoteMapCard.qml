import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.NoteMap

// One card of the mind map, by its kind: the root with the note's title and counts, a hub with its label,
// kind icon, count and chevron, or a leaf with its kind, text and owner or answer. It reports its size once
// laid out; the map lays itself out again after the frame.
Rectangle {
    id: card

    required property var screenState
    required property string nodeId
    required property string kind
    required property real nodeX
    required property real nodeY
    required property real cardWidth
    required property string label
    required property string detail
    required property string kindName
    required property string kindWord
    required property int count
    required property bool open
    required property bool hit
    required property bool selected
    required property bool dimmed
    readonly property bool measured: screenState.allMeasured

    readonly property bool dark: AppTheme.dark
    readonly property bool isRoot: kind === "root"
    readonly property bool isLeaf: kind === "leaf"
    readonly property color kindColour: NoteMapLook.kind(kindName, dark)

    objectName: "mapCard:" + nodeId
    x: nodeX
    y: nodeY
    width: cardWidth
    height: body.implicitHeight + (isRoot ? 24 : (isLeaf ? 17 : 20))
    opacity: !measured ? 0 : (dimmed && !isRoot ? 0.25 : 1)
    Behavior on opacity { NumberAnimation { duration: 150 } }
    radius: isRoot ? 16 : (isLeaf ? 12 : 14)
    clip: isLeaf
    color: isRoot ? NoteMapLook.rootFill(dark) : AppTheme.colors.surface
    border.width: isRoot || selected || hit ? 2 : 1
    border.color: isRoot ? NoteMapLook.rootBorder(dark)
                         : (selected ? NoteMapLook.selectedBorder()
                                     : (hit ? NoteMapLook.hitBorder() : NoteMapLook.cardBorder(dark, isLeaf)))
    Behavior on border.color { ColorAnimation { duration: 200 } }

    onWidthChanged: screenState.reportSize(nodeId, width, height)
    onHeightChanged: screenState.reportSize(nodeId, width, height)
    Component.onCompleted: screenState.reportSize(nodeId, width, height)

    Rectangle {
        visible: card.isLeaf
        width: 3
        height: parent.height
        color: card.kindColour
    }

    Column {
        id: body
        x: card.isRoot ? 14 : (card.isLeaf ? 13 : 12)
        y: card.isRoot ? 12 : (card.isLeaf ? 8 : 10)
        width: card.width - x - (card.isRoot ? 14 : 10)
        spacing: card.isRoot ? 4 : 2

        Row {
            visible: card.isLeaf
            spacing: 4
            TintedIcon {
                source: NoteMapLook.kindIcon(card.kindName)
                sourceSize: Qt.size(12, 12)
                color: NoteMapLook.kindHasColour(card.kindName) ? card.kindColour : AppTheme.colors.textSecondary
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                text: card.kindWord
                font: AppTheme.font(10.5, Font.Bold)
                // Spaced out as a label; the font itself comes whole from the theme.
                Component.onCompleted: font.letterSpacing = 0.5
                color: NoteMapLook.kindHasColour(card.kindName) ? card.kindColour : AppTheme.colors.textSecondary
            }
        }
        Row {
            width: parent.width
            spacing: 6
            TintedIcon {
                id: hubIcon
                visible: card.kind === "hub" && card.kindName !== ""
                source: visible ? NoteMapLook.kindIcon(card.kindName) : ""
                sourceSize: Qt.size(15, 15)
                color: card.kindColour
                y: 2
            }
            Text {
                id: title
                width: parent.width - (hubIcon.visible ? 21 : 0) - (counter.visible ? counter.width + 6 : 0)
                text: card.label
                wrapMode: Text.Wrap
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.lineHeight(LineSpacing.MapContent, card.label)
                color: card.isRoot ? NoteMapLook.rootTitle(card.dark) : AppTheme.colors.onSurface
                font: AppTheme.font(card.isRoot ? 14 : 13, card.isLeaf ? Font.Normal : Font.DemiBold)
            }
            Row {
                id: counter
                visible: card.kind === "hub" && card.count > 0
                spacing: 2
                Text {
                    text: card.count
                    color: AppTheme.colors.textSecondary
                    font: AppTheme.font(AppTheme.bodySmall.font.pixelSize)
                }
                TintedIcon {
                    source: card.open ? "icons/expand-more.svg" : "icons/chevron-right.svg"
                    sourceSize: Qt.size(16, 16)
                    color: AppTheme.colors.textSecondary
                }
            }
        }
        Text {
            visible: card.detail !== ""
            width: parent.width
            text: card.detail
            wrapMode: Text.Wrap
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.MapContent, card.detail)
            color: AppTheme.colors.textSecondary
            font: AppTheme.font(card.isLeaf ? 12 : AppTheme.bodySmall.font.pixelSize)
        }
    }

    TapHandler {
        enabled: card.isLeaf || (card.kind === "hub" && card.count > 0)
        onTapped: card.isLeaf ? card.screenState.tapLeaf(card.nodeId) : card.screenState.tapHub(card.nodeId)
    }
}
