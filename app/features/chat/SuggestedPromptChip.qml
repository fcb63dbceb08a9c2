import QtQuick
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// A ready-made question: a bordered, rounded box with the prompt's icon and label. Given a bound (`maxWidth`,
// as in a wrapping row), it is as wide as its content up to the bound and a longer label wraps onto a second
// line; unbounded (a sideways-scrolling row) the label keeps its one natural line. The whole box is the tap
// target.
T.AbstractButton {
    id: chip

    // icon, label, prompt
    property var prompt: ({})
    // 0 for no bound.
    property real maxWidth: 0
    readonly property bool bounded: maxWidth > 0
    readonly property real naturalWidth: Math.ceil(measure.advanceWidth) + 16 + 6 + 28

    objectName: "suggestedPromptChip"
    implicitWidth: bounded ? Math.min(naturalWidth, maxWidth) : naturalWidth
    implicitHeight: Math.max(44, label.implicitHeight + 20)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: label.text

    TextMetrics {
        id: measure
        font: label.font
        text: label.text
    }

    background: Rectangle {
        radius: 14
        color: chip.down ? AppTheme.components.chipBackground : AppTheme.colors.surface
        border.width: 1
        border.color: chip.visualFocus ? AppTheme.colors.primary : AppTheme.components.divider
    }

    contentItem: Item {
        TintedIcon {
            id: icon
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            sourceSize: Qt.size(16, 16)
            source: chip.prompt && chip.prompt.icon ? Qt.resolvedUrl("icons/" + chip.prompt.icon + ".svg") : ""
            color: AppTheme.colors.primary
        }
        Text {
            id: label
            objectName: "suggestedPromptLabel"
            anchors.left: icon.right
            anchors.leftMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: chip.width - 14 - 16 - 6 - 14
            text: chip.prompt && chip.prompt.label ? chip.prompt.label : ""
            textFormat: Text.PlainText
            wrapMode: chip.bounded ? Text.Wrap : Text.NoWrap
            maximumLineCount: chip.bounded ? 2 : 1
            elide: Text.ElideRight
            color: AppTheme.components.chipLabel
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            lineHeightMode: Text.ProportionalHeight
            lineHeight: L10n.lineHeight(LineSpacing.RowMeta, text)
        }
    }

    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
