import QtQuick

// Stands for the notifications bell until notifications are built: it takes no space.
Item {
    visible: false
    implicitWidth: 0
    implicitHeight: 0
}
