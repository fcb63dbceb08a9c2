import QtQuick
import QtTest
import Corvella.Widgets

Item {
    id: window
    width: 200
    height: 200

    readonly property url picture: "qrc:/qt/qml/Corvella/Widgets/images/app_icon.svg"

    Component {
        id: iconComponent
        TintedIcon {
            width: 20
            height: 20
            sourceSize: Qt.size(40, 40)
            source: window.picture
        }
    }

    TestCase {
        name: "TintedIcon"
        when: windowShown

        function centreColour(item) {
            return grabImage(item).pixel(10, 10)
        }

        // Each icon draws its own picture, the cache keeping none: icons of one picture in different colours,
        // and one made after another of the same picture has gone, each show their own colour.
        function test_iconsOfOnePictureKeepTheirColours() {
            const red = createTemporaryObject(iconComponent, window, { x: 0, color: "#ff0000" })
            const blue = createTemporaryObject(iconComponent, window, { x: 40, color: "#0000ff" })
            tryCompare(red, "status", Image.Ready)
            tryCompare(blue, "status", Image.Ready)
            verify(red.visible && blue.visible)
            compare(centreColour(red), Qt.color("#ff0000"))
            compare(centreColour(blue), Qt.color("#0000ff"))
            red.destroy()
            const green = createTemporaryObject(iconComponent, window, { x: 80, color: "#00ff00" })
            tryCompare(green, "status", Image.Ready)
            compare(centreColour(green), Qt.color("#00ff00"))
            compare(green.paintedWidth, 20)
        }

        function test_hiddenWithoutColourOrPicture() {
            const clear = createTemporaryObject(iconComponent, window, { color: "transparent" })
            tryCompare(clear, "status", Image.Ready)
            verify(!clear.visible)
            const empty = createTemporaryObject(iconComponent, window, { color: "#ff0000", source: "" })
            verify(!empty.visible)
        }
    }
}
