import QtQuick
import Corvella.Theme
import Corvella.NoteSummarize

// A placeholder where the summary will appear: three lines, a heading and three bulleted lines. Hidden from
// assistive technology; the panel around it says what is happening.
Column {
    id: skeleton

    readonly property color bar: SummarizeLook.skeletonBar(AppTheme.dark)

    Accessible.ignored: true
    spacing: 0

    Repeater {
        model: [0.92, 0.78, 0.85]
        delegate: Item {
            required property real modelData
            required property int index
            width: skeleton.width
            height: index < 2 ? 18 : 10
            Rectangle { width: parent.width * modelData; height: 10; radius: 5; color: skeleton.bar }
        }
    }
    Item { width: 1; height: 16 }
    Rectangle { width: skeleton.width * 0.38; height: 12; radius: 5; color: skeleton.bar }
    Item { width: 1; height: 10 }
    Repeater {
        model: [0.70, 0.60, 0.74]
        delegate: Item {
            required property real modelData
            width: skeleton.width
            height: 18
            Rectangle { y: 2; width: 6; height: 6; radius: 3; color: skeleton.bar }
            Rectangle { x: 14; width: (skeleton.width - 14) * modelData; height: 10; radius: 5; color: skeleton.bar }
        }
    }
}
