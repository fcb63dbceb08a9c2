import QtQuick
import Corvella.Theme
import Corvella.L10n

// Four grey rows standing in for the preferences while they load.
SettingsCard {
    id: skeleton
    Accessible.role: Accessible.StaticText
    Accessible.name: L10n.text("Loading…", "ဖွင့်နေပါတယ်…")
    Repeater {
        model: 4
        delegate: Item {
            width: skeleton.width
            height: 64
            Rectangle { x: 20; anchors.verticalCenter: parent.verticalCenter; width: 24; height: 24; radius: 12; color: AppTheme.colors.onSurface; opacity: 0.1 }
            Column {
                x: 70
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                PlaceholderBar { width: Math.min(140, skeleton.width - 150); height: 12 }
                PlaceholderBar { width: Math.min(200, skeleton.width - 150); height: 10 }
            }
            PlaceholderBar { anchors.right: parent.right; anchors.rightMargin: 16; anchors.verticalCenter: parent.verticalCenter; width: 44; height: 24; radius: 12 }
        }
    }
}
