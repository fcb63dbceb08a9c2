import QtQuick
import Corvella.Theme
import Corvella.L10n

// The count above a group of results, with an optional note beside it on the same baseline.
Item {
    id: line

    property string label: ""
    property string note: ""

    implicitHeight: Math.max(count.implicitHeight, side.implicitHeight) + 16

    SearchCaption {
        id: count
        y: 8
        width: Math.min(implicitWidth, line.width - (line.note !== "" ? side.implicitWidth + 8 : 0))
        caption: line.label
        strong: true
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    SearchCaption {
        id: side
        visible: line.note !== ""
        anchors.left: count.right
        anchors.leftMargin: 8
        anchors.baseline: count.baseline
        width: Math.min(implicitWidth, line.width - count.width - 8)
        caption: line.note
        font.pixelSize: 12
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
}
