import QtQuick
import QtQuick.Templates as T
import Corvella.Styles
import Corvella.Theme

// The three tabs under the screen's title. Each label stays on one line and shrinks to fit its tab; the
// chosen one is bold in the accent colour, over an indicator as wide as its label.
Item {
    id: bar

    property var labels: []
    property int currentIndex: 0
    signal chose(int index)

    readonly property color accent: StylesScreenLook.accent(AppTheme.dark)

    implicitHeight: 46

    Row {
        anchors.fill: parent
        Repeater {
            model: bar.labels
            T.AbstractButton {
                id: tabButton
                required property int index
                required property string modelData
                readonly property bool current: index === bar.currentIndex
                objectName: "stylesTab-" + index
                width: bar.width / Math.max(1, bar.labels.length)
                height: bar.height
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Accessible.selected: current
                onClicked: bar.chose(index)
                background: Rectangle { color: tabButton.hovered ? AppTheme.components.listSelection : "transparent" }
                contentItem: null
                Text {
                    id: label
                    anchors.centerIn: parent
                    width: parent.width - 12
                    height: parent.height - 8
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: tabButton.modelData
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 9
                    font: AppTheme.font(14, tabButton.current ? Font.Bold : Font.Medium)
                    color: tabButton.current ? bar.accent : AppTheme.colors.textSupporting
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: tabButton.current
                    width: Math.min(label.contentWidth, label.width)
                    height: 3
                    radius: 1.5
                    color: bar.accent
                }
            }
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.components.divider }
}
