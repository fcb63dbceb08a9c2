import QtQuick
import QtQuick.Templates as T
import Corvella.Styles
import Corvella.Theme
import Corvella.Widgets

// A catalogue template's round toggle: a 32 circle in a 44 tap area. "add" and "unavailable" are outlined
// with a plus, "remove" and "lockedDefault" filled with a check; "lockedDefault" and "unavailable" are dimmed.
// While busy a small ring replaces the icon. It is one button for assistive technology, enabled exactly when a
// tap does something.
T.AbstractButton {
    id: toggle

    property string state_: "unavailable"
    property bool busy: false
    property bool dimmed: false
    property bool tappable: false
    property string spokenLabel: ""

    readonly property bool filled: state_ === "remove" || state_ === "lockedDefault"
    readonly property color accent: StylesScreenLook.accent(AppTheme.dark)
    readonly property color iconColour: filled ? StylesScreenLook.onAccent(AppTheme.dark) : accent

    implicitWidth: 44
    implicitHeight: 44
    enabled: tappable
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: spokenLabel
    Accessible.ignored: false

    background: Rectangle {
        radius: 22
        color: toggle.pressed ? StyleLook.faint(toggle.accent, 0.16)
                              : toggle.hovered && toggle.enabled ? StyleLook.faint(toggle.accent, 0.08) : "transparent"
    }
    contentItem: Item {
        Rectangle {
            objectName: "toggleCircle"
            anchors.centerIn: parent
            width: 32; height: 32; radius: 16
            opacity: toggle.dimmed ? 0.45 : 1
            color: toggle.filled ? toggle.accent : "transparent"
            border.width: toggle.filled ? 0 : 1.5
            border.color: StyleLook.faint(toggle.accent, 0.6)
            Behavior on color { ColorAnimation { duration: 150 } }
            Behavior on opacity { NumberAnimation { duration: 150 } }
            Text {
                visible: !toggle.busy
                anchors.centerIn: parent
                text: toggle.filled ? "\u2713" : "+"
                font: AppTheme.font(toggle.filled ? 16 : 20, Font.Bold)
                color: toggle.iconColour
                Accessible.ignored: true
            }
            Spinner {
                visible: toggle.busy
                running: visible
                anchors.centerIn: parent
                width: 16; height: 16
                color: toggle.iconColour
            }
        }
    }
}
