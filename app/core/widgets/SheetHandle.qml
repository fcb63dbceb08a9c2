import QtQuick
import Corvella.Theme

// The strip 22 high over an inset sheet with its centred handle of 36 by 5.
Item {
    implicitHeight: 22
    implicitWidth: 36

    Rectangle {
        anchors.centerIn: parent
        width: 36
        height: 5
        radius: 9
        color: AppTheme.components.sheetHandle
    }
}
