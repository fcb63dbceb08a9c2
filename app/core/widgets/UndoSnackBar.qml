import QtQuick
import Corvella.Widgets
import QtQuick.Templates as T
import Corvella.Theme

// The notice after a reversible change: message (and subtitle) with the action on the right, and under them
// a strip that drains over the offer's time (a still strip under reduced motion). An offer that stays has no
// strip, and its message takes at most two lines.
Column {
    id: root

    property string message: ""
    property string subtitle: ""
    property string actionText: ""
    property int durationMs: 6000
    // Changes for every new offer, which restarts the strip.
    property var serial: 0
    property bool reducedMotion: false
    // "success", "error" or "notice" shows that icon before the message; empty shows none.
    property string icon: ""
    property bool persistent: false

    signal actionTapped()

    spacing: 8

    Row {
        width: parent.width
        spacing: 12

        Text {
            id: iconGlyph
            objectName: "undoIcon"
            visible: root.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? 18 : 0
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            font.bold: true
            text: root.icon === "success" ? "\u2713" : root.icon === "notice" ? "\u270E" : "!"
            color: root.icon === "success" ? AppTheme.colors.success
                   : root.icon === "error" ? AppTheme.colors.error : AppTheme.colors.warning
        }

        Column {
            width: parent.width - action.width - parent.spacing - (iconGlyph.visible ? iconGlyph.width + parent.spacing : 0)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                objectName: "undoMessage"
                width: parent.width
                // Messages may carry texts from outside (a push's title): never read as markup.
                textFormat: Text.PlainText
                text: root.message
                color: AppTheme.components.snackBarText
                font: PopupText.plain(AppTheme.bodyMedium.font)
                wrapMode: Text.Wrap
                maximumLineCount: root.persistent ? 2 : 100
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                visible: root.subtitle !== ""
                textFormat: Text.PlainText
                text: root.subtitle
                color: AppTheme.components.snackBarSupportingText
                font: PopupText.plain(AppTheme.labelSmall.font)
                wrapMode: Text.Wrap
            }
        }
        T.AbstractButton {
            id: action
            objectName: "undoAction"
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: Math.max(64, label.implicitWidth + 16)
            implicitHeight: 44
            text: root.actionText
            focusPolicy: Qt.StrongFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: text
            onClicked: root.actionTapped()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            background: Rectangle {
                radius: 8
                color: AppTheme.colors.primary
                opacity: action.down ? 0.16 : (action.hovered || action.visualFocus) ? 0.08 : 0
            }
            contentItem: Text {
                id: label
                text: action.text
                color: AppTheme.colors.primary
                font.family: AppTheme.labelLarge.font.family
                font.pixelSize: AppTheme.labelLarge.font.pixelSize
                font.weight: Font.Bold
                font.letterSpacing: 0.5
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
        }
    }

    Rectangle {
        objectName: "undoStrip"
        visible: !root.persistent
        width: parent.width
        height: 3
        radius: 1.5
        color: root.reducedMotion ? Qt.rgba(AppTheme.colors.primary.r, AppTheme.colors.primary.g,
                                            AppTheme.colors.primary.b, 0.35)
                                  : Qt.rgba(1, 1, 1, 0.12)
        Rectangle {
            id: fill
            visible: !root.reducedMotion
            height: parent.height
            radius: parent.radius
            color: AppTheme.colors.primary
            width: parent.width * progress
            property real progress: 1
            NumberAnimation on progress {
                id: drain
                from: 1
                to: 0
                duration: root.durationMs
                running: !root.reducedMotion
            }
        }
    }

    onSerialChanged: if (!reducedMotion && !persistent) drain.restart()
}
