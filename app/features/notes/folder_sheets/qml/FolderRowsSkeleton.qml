import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.FolderSheets

// Three placeholder rows while the folder list loads for the first time.
Column {
    id: skeleton

    Accessible.role: Accessible.ProgressBar
    Accessible.name: L10n.text("Refresh", "ပြန်လည်ဆန်းသစ်မယ်")

    Repeater {
        model: [140, 96, 120]
        Item {
            required property int modelData
            width: skeleton.width
            height: 56
            Rectangle {
                id: block
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                radius: 10
                color: FolderSheetLook.skeleton(AppTheme.dark)
            }
            Rectangle {
                anchors.left: block.right
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                width: parent.modelData
                height: 14
                radius: 4
                color: FolderSheetLook.skeleton(AppTheme.dark)
            }
        }
    }
}
