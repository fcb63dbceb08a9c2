import QtQuick
import QtQuick.Templates as T
import Corvella.L10n
import Corvella.Study
import Corvella.Theme
import Corvella.Widgets
import Corvella.WindowVisibility

// One answer of a quiz question: its letter, its text and, once answered, right (green, a tick) or wrong
// (red, a cross); the other choices dim. Only an unanswered choice takes a tap. A wrong pick shakes, the
// right pick dips, and the right answer revealed after a wrong pick swells a little.
T.AbstractButton {
    id: root

    // letter, text, state ("idle", "right", "wrong", "dim") and picked
    property var choice: ({})
    property bool reducedMotion: AppMotion.reduced
    readonly property string look: choice.state || "idle"
    readonly property bool dark: AppTheme.dark
    readonly property color markColour: look === "right" ? StudyLook.knewColour
                                       : look === "wrong" ? StudyLook.wrongColour : "transparent"
    readonly property bool marked: look === "right" || look === "wrong"
    // The movement's time, 0 to 1.
    property real t: 1

    objectName: "study-choice-" + (choice.letter || "")
    enabled: look === "idle"
    implicitHeight: Math.max(50, content.implicitHeight + 20)
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.RadioButton
    Accessible.name: (choice.letter || "") + ". " + (choice.text || "")
    Accessible.checkable: true
    Accessible.checked: marked

    transform: [
        Translate {
            x: root.look === "wrong" ? Math.sin(root.t * 5 * Math.PI) * 7 * (1 - root.t) : 0
        },
        Scale {
            origin.x: root.width / 2
            origin.y: root.height / 2
            readonly property real k: root.look !== "right" ? 1
                                      : root.choice.picked ? 1 - 0.035 * Math.sin(root.t * Math.PI)
                                      : 1 + 0.035 * Math.sin(Math.max(0, root.t * 2 - 1) * Math.PI)
            xScale: k
            yScale: k
        }
    ]

    onLookChanged: {
        movement.stop()
        pop.stop()
        t = 1
        icon.scale = 1
        if (!marked || reducedMotion)
            return
        movement.duration = look === "wrong" ? 420 : choice.picked ? 260 : 520
        movement.restart()
        pop.restart()
    }

    NumberAnimation {
        id: movement
        target: root
        property: "t"
        from: 0
        to: 1
        easing.type: Easing.Linear
    }

    background: Rectangle {
        radius: 14
        color: root.marked ? StudyLook.wash(root.dark, root.markColour)
                           : root.enabled && (root.hovered || root.visualFocus) ? AppTheme.components.chipBackground : "transparent"
        border.width: root.marked ? 1.5 : 1
        border.color: root.marked ? root.markColour
                                  : root.visualFocus ? AppTheme.colors.primary : AppTheme.components.cardBorder
    }

    contentItem: Item {
        implicitHeight: content.implicitHeight

        Row {
            id: content
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12

            Rectangle {
                objectName: "study-choice-badge"
                width: 28
                height: 28
                radius: 8
                anchors.verticalCenter: parent.verticalCenter
                color: root.marked ? root.markColour : AppTheme.components.chipBackground
                Text {
                    anchors.centerIn: parent
                    text: root.choice.letter || ""
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: root.marked ? "white" : AppTheme.colors.textSecondary
                }
            }
            Text {
                objectName: "study-choice-text"
                width: content.width - 28 - (icon.visible ? 20 + content.spacing : 0) - content.spacing
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.Wrap
                text: root.choice.text || ""
                textFormat: Text.PlainText
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: AppTheme.bodyMedium.font.pixelSize
                font.weight: root.look === "right" ? Font.Bold : Font.Normal
                lineHeightMode: Text.ProportionalHeight
                lineHeight: L10n.lineHeight(LineSpacing.BoxedMessage, text)
                color: root.look === "dim" ? AppTheme.colors.textFaint : AppTheme.colors.onSurface
            }
            TintedIcon {
                id: icon
                objectName: "study-choice-mark"
                visible: root.marked
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                sourceSize: Qt.size(40, 40)
                color: root.markColour
                source: "qrc:/qt/qml/Corvella/Study/icons/" + (root.look === "right" ? "check" : "cross") + ".svg"
                NumberAnimation {
                    id: pop
                    target: icon
                    property: "scale"
                    from: 0
                    to: 1
                    duration: 450
                    easing.type: Easing.OutElastic
                }
            }
        }
    }
}
