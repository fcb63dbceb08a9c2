import QtQuick

// The bell with the unread count: shows nothing until notifications are built.
Item {
    property bool compact: false
    implicitWidth: 0
    implicitHeight: 0
}
