import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme
import Corvella.L10n

// The pill-shaped button. Without a press action it is disabled; busy shows a spinner but does not disable.
T.AbstractButton {
    id: root

    property var pressAction: null
    property int kind: PillStyle.Primary
    property url iconSource: ""
    // Paints a one-colour icon in the label's colour, which follows the enabled state.
    property bool tintIcon: false
    // A glyph standing in for an icon image.
    property string iconText: ""
    property real labelSize: 0
    property color color: "transparent"
    property bool busy: false

    readonly property bool dark: AppTheme.dark
    readonly property color foregroundColor: PillStyle.foreground(kind, dark, enabled,
                                                                  color)
    readonly property color spinnerColor: PillStyle.spinnerColor(kind, dark, color)
    readonly property real effectiveLabelSize: PillStyle.labelSize(height, labelSize)

    enabled: typeof pressAction === "function"
    focusPolicy: Qt.StrongFocus
    // Taller than 52 only for a label on two lines.
    implicitHeight: Math.max(52, Math.ceil(label.height) + topPadding + bottomPadding)
    // The label's width on one line, measured apart from the label: a wrapping label's own implicit width
    // follows the width it is laid out at, which here follows the button's, and rounding then wraps a label
    // that just fits (a binding loop, and a cut second line). One pixel spare for the rounding.
    readonly property real labelNaturalWidth: Math.ceil(labelMeasure.implicitWidth) + 1
    implicitWidth: labelNaturalWidth + (leading.visible ? leading.width + 8 : 0) + leftPadding + rightPadding
    leftPadding: 20
    rightPadding: 20
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text

    onClicked: if (typeof pressAction === "function") pressAction()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    background: Rectangle {
        radius: height / 2
        color: PillStyle.background(root.kind, root.dark, root.enabled)
        border.width: PillStyle.outlineWidth(root.kind)
        border.color: PillStyle.outline(root.kind, root.dark)

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.foregroundColor
            opacity: root.enabled && (root.hovered || root.down || root.visualFocus) ? 0.10 : 0
        }
    }

    // The label on one line, never shown. (TextMetrics measures Burmese without its fallback font, short.)
    Text {
        id: labelMeasure
        visible: false
        text: root.text
        font: label.font
    }

    contentItem: Item {
        implicitWidth: root.labelNaturalWidth + (leading.visible ? leading.width + 8 : 0)
        implicitHeight: contentRow.implicitHeight

        Row {
            id: contentRow
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: leading.visible ? 8 : 0

            Item {
                id: leading
                visible: root.busy || root.iconSource.toString() !== "" || root.iconText !== ""
                width: visible ? (root.busy ? 18 : 20) : 0
                height: width
                anchors.verticalCenter: parent.verticalCenter

                Spinner {
                    anchors.fill: parent
                    visible: root.busy
                    running: root.busy
                    color: root.spinnerColor
                    strokeWidth: 2
                }
                Image {
                    anchors.fill: parent
                    visible: !root.busy && !root.tintIcon && root.iconSource.toString() !== ""
                    source: root.tintIcon ? "" : root.iconSource
                    sourceSize: Qt.size(20, 20)
                }
                TintedIcon {
                    anchors.fill: parent
                    visible: !root.busy && root.tintIcon && root.iconSource.toString() !== ""
                    source: root.tintIcon ? root.iconSource : ""
                    sourceSize: Qt.size(40, 40)
                    color: root.foregroundColor
                }
                Text {
                    anchors.centerIn: parent
                    visible: !root.busy && root.iconSource.toString() === ""
                    text: root.iconText
                    color: root.foregroundColor
                    font.pixelSize: 18
                }
            }

            Text {
                id: label
                width: Math.max(0, Math.min(root.labelNaturalWidth, root.availableWidth - leading.width - contentRow.spacing))
                anchors.verticalCenter: parent.verticalCenter
                text: root.text
                color: root.foregroundColor
                font.family: AppTheme.labelLarge.font.family
                font.pixelSize: root.effectiveLabelSize
                font.weight: Font.Bold
                lineHeight: Math.round(root.effectiveLabelSize * L10n.lineHeight(LineSpacing.ButtonLabel, root.text))
                lineHeightMode: Text.FixedHeight
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
