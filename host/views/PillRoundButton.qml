import QtQuick

// A 26-point icon button of the bar, round on a chip or square and bare.
Rectangle {
    id: button

    property string glyph
    property color glyphColour
    property string name
    readonly property alias hovered: pointer.containsMouse

    signal clicked()

    implicitWidth: 26
    implicitHeight: 26
    radius: color.a > 0 ? width / 2 : 0

    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.onPressAction: button.clicked()

    PillGlyph {
        anchors.centerIn: parent
        kind: button.glyph
        colour: button.glyphColour
        size: 11
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
