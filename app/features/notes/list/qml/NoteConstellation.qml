pragma Singleton
import QtQuick

// Opens the map of how notes connect. The map is built elsewhere; until it is, the button does nothing.
QtObject {
    function show(context) {}
}
