import QtQuick
import QtQuick.Controls
import Corvella.Widgets
import Corvella.Theme
import Corvella.Onboarding

// Three new features, each with its reason and, where it can be tried at once, "Try it". Closes with the
// choice's name ("tryMeeting", "tryLecture", "tryApps", "done").
Rectangle {
    id: root

    // Each {key, icon, title, reason, choice (empty without "Try it"), divider}.
    property var rows: []

    color: AppTheme.colors.surface
    implicitWidth: 520
    implicitHeight: Math.min(column.implicitHeight + 40, Window.window ? Window.window.height * 0.9 : 800)

    Flickable {
        id: scroller
        objectName: "whats-new-sheet"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: 24
            y: 12
            width: scroller.width - 48
            spacing: 0

            SheetGrip { anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: 16 }
            Repeater {
                model: root.rows
                delegate: WhatsNewRow {
                    required property var modelData
                    width: column.width
                    objectName: modelData.key
                    rowKey: modelData.key
                    icon: modelData.icon
                    title: modelData.title
                    reason: modelData.reason
                    choice: modelData.choice
                    divider: modelData.divider
                    onPicked: choice => ModalSheets.close(root, choice)
                }
            }
            Item { width: 1; height: 20 }
            PillButton {
                objectName: "whats-new-done"
                width: parent.width
                height: 52
                kind: PillStyle.Primary
                text: WhatsNewTexts.done
                pressAction: () => ModalSheets.close(root, "done")
            }
        }
    }
}
