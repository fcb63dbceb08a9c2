import QtQuick
import Corvella.Home

// One dot per banner on a translucent pill; the current one is wider and fully white.
Rectangle {
    id: root

    property int count: 0
    property int current: 0

    objectName: "promoDots"
    width: dots.width + 16
    height: dots.height + 10
    radius: 10
    color: PromoCarouselLook.dotsPill

    Row {
        id: dots
        anchors.centerIn: parent
        Repeater {
            model: root.count
            delegate: Item {
                required property int index
                width: dot.width + 4
                height: 10
                Rectangle {
                    id: dot
                    objectName: "promoDot"
                    anchors.centerIn: parent
                    width: index === root.current ? 18 : 6
                    height: 6
                    radius: 3
                    color: index === root.current ? PromoCarouselLook.currentDot : PromoCarouselLook.dot
                    Behavior on width {
                        NumberAnimation { duration: 250 }
                    }
                }
            }
        }
    }
}
