import QtQuick

// The compact update card: shows nothing until app updates are built.
Item {
    implicitWidth: 0
    implicitHeight: 0
}
