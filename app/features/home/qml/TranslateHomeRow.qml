import QtQuick

// Stands for the entry to conversation translation until it is built: it takes no space.
Item {
    visible: false
    implicitHeight: 0
}
