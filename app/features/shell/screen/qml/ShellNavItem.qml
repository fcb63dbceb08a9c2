import QtQuick
import Corvella.Theme
import Corvella.ShellSideNav
import Corvella.Shell

// One item of the narrow bottom bar: its glyph (filled while selected) over its label, one tap target,
// announced as a button with its selected state and hint. A badge dot marks news (an update waits).
Item {
    id: item
    property string glyph: ""
    property string label: ""
    property bool selected: false
    property bool badge: false
    property string hint: ""
    property bool interactive: true
    signal tapped()

    objectName: "navItem:" + glyph
    readonly property color ink: ShellLook.navInk(selected, AppTheme.dark)

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: hint
    Accessible.selected: selected
    Accessible.onPressAction: if (interactive) item.tapped()

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: 2

        Item {
            width: 22
            height: 22
            anchors.horizontalCenter: parent.horizontalCenter
            SideNavGlyph {
                anchors.fill: parent
                size: 22
                name: item.glyph
                filled: item.selected
                color: item.ink
            }
            Rectangle {
                objectName: "navBadge"
                visible: item.badge
                width: 9 + 3
                height: width
                radius: width / 2
                color: AppTheme.colors.surface
                x: parent.width + 3 - width / 2
                y: -2 - height / 2
                Rectangle {
                    anchors.centerIn: parent
                    width: 9
                    height: 9
                    radius: 4.5
                    color: ShellLook.badge()
                }
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: item.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: item.ink
            font.family: AppTheme.bodyMedium.font.family
            font.pixelSize: 12
            font.weight: item.selected ? Font.Bold : Font.Medium
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: item.interactive
        cursorShape: Qt.PointingHandCursor
        onClicked: item.tapped()
    }
}
