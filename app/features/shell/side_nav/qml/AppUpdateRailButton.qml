import QtQuick

// The rail's update button: shows nothing until app updates are built.
Item {
    implicitWidth: 0
    implicitHeight: 0
}
