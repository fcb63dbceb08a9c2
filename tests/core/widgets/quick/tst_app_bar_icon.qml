import QtQuick
import QtTest
import Corvella.Widgets

Item {
    id: window
    width: 200
    height: 200

    readonly property url picture: "qrc:/qt/qml/Corvella/Widgets/images/app_icon.svg"

    Component {
        id: barIconComponent
        AppBarIcon {}
    }

    function tintedIconIn(item) {
        const children = item.children || []
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.fillMode !== undefined && child.color !== undefined)
                return child
            const found = tintedIconIn(child)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "AppBarIcon"
        when: windowShown

        // The bar's icon is drawn at twice its size and fitted into its own: the fill it starts with is the one
        // the icon keeps, and the picture shows at the icon's size.
        function test_barIconFitted() {
            const button = createTemporaryObject(barIconComponent, window, { iconSource: window.picture })
            const icon = tintedIconIn(button)
            verify(icon)
            tryCompare(icon, "status", Image.Ready)
            compare(icon.fillMode, Image.PreserveAspectFit)
            compare(icon.paintedWidth, 22)
            compare(icon.paintedHeight, 22)
            verify(icon.visible)
        }
    }
}
