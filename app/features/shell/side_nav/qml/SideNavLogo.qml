import QtQuick

// The app's mark at a given size, with corners rounded to a quarter of it. Its size is its implicit size, so that
// a layout gives it its room from the first frame, before the layout has first been laid out (the sidebar is
// made beneath the start-up screen, where it is not laid out until it shows). The mark is the UI kit's, loaded
// with the sidebar's own imports.
Rectangle {
    property real size: 26
    implicitWidth: size
    implicitHeight: size
    radius: 0.24 * size
    color: "transparent"
    clip: true
    Image {
        objectName: "sideNavLogoImage"
        anchors.fill: parent
        source: "qrc:/qt/qml/Corvella/Widgets/images/app_icon.svg"
        sourceSize: Qt.size(parent.size * 2, parent.size * 2)
        fillMode: Image.PreserveAspectFit
    }
}
