import QtQuick

// Stands for the promotion carousel until it is built: it takes no space.
Item {
    visible: false
    implicitHeight: 0
}
