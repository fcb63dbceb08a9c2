import QtQuick

// The app's mark at a given size, with corners rounded to a quarter of it.
Rectangle {
    property real size: 26
    width: size
    height: size
    radius: 0.24 * size
    color: "transparent"
    clip: true
    Image {
        anchors.fill: parent
        source: "qrc:/qt/qml/Corvella/Auth/images/app_icon.svg"
        sourceSize: Qt.size(parent.size * 2, parent.size * 2)
        fillMode: Image.PreserveAspectFit
    }
}
