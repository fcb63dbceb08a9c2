import QtQuick
import Corvella.Theme
import Corvella.ConnectivityBanner

// The three cards of the connectivity banner over a page, for the screen renderer (settle 1700 ms or more).
Rectangle {
    color: AppTheme.colors.pageBackground

    Column {
        anchors.fill: parent
        spacing: 16
        Repeater {
            // Each banner starts online and then goes through its statuses.
            model: [["offline"], ["blocked"], ["blocked", "online"]]
            ConnectivityBanner {
                id: banner
                required property var modelData
                width: parent.width
                height: 180
                status: "online"
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 12
                    radius: 8
                    color: AppTheme.colors.surface
                    Text {
                        anchors.centerIn: parent
                        text: "Page content"
                        color: AppTheme.colors.textSecondary
                    }
                }
                Component.onCompleted: modelData.forEach(s => banner.status = s)
            }
        }
    }
}
