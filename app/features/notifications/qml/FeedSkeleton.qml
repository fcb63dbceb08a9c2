import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.L10n

// Six still placeholder rows while the feed loads for the first time: a disc and three bars each (70 or 50 per
// cent, alternating from 70; 90; 22). Assistive technology hears one announcement instead.
Item {
    id: skeleton
    implicitHeight: rows.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: L10n.text("Loading notifications", "အသိပေးချက်တွေ ဖွင့်နေပါတယ်")
    Accessible.description: Accessible.name

    readonly property color bar: Qt.rgba(AppTheme.colors.onSurface.r, AppTheme.colors.onSurface.g,
                                         AppTheme.colors.onSurface.b, 0.08)

    ColumnLayout {
        id: rows
        width: parent.width
        spacing: 0
        Repeater {
            model: 6
            Item {
                id: skeletonRow
                required property int index
                Layout.fillWidth: true
                implicitHeight: 84
                Accessible.ignored: true
                Rectangle {
                    id: disc
                    x: 16
                    y: 16
                    width: 36
                    height: 36
                    radius: 18
                    color: skeleton.bar
                }
                Column {
                    x: disc.x + disc.width + 14
                    y: 18
                    width: parent.width - x - 16
                    spacing: 8
                    Repeater {
                        model: [skeletonRow.index % 2 === 0 ? 0.7 : 0.5, 0.9, 0.22]
                        Rectangle {
                            required property var modelData
                            width: parent.width * modelData
                            height: 10
                            radius: 5
                            color: skeleton.bar
                        }
                    }
                }
            }
        }
    }
}
