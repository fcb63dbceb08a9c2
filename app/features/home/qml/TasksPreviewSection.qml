import QtQuick

// Stands for the to-do preview until to-dos are built. Like the preview, it shows nothing while the to-dos
// have not loaded, which is always the case here.
Item {
    // The most to-dos to list, and whether it is drawn as a card (the side column's form).
    property int maxTodos: 3
    property bool card: false
    visible: false
    implicitHeight: 0
}
