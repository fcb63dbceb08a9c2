import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The least a Qt Quick app with the Material style shows: an empty window of the app's size.
ApplicationWindow {
    width: 1200
    height: 800
    visible: true
}
