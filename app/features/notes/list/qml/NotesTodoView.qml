import QtQuick

// The to-do segment's view. The to-do list is built elsewhere; until it is, the segment stays empty.
Item {
    objectName: "notesTodoView"
}
