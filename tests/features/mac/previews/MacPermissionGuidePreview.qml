import QtQuick
import Corvella.Mac

// The Accessibility guide as it opens, over an empty page, with the permission rows under it.
Item {
    id: page
    Column {
        x: 16
        y: 16
        width: Math.min(page.width - 32, 520)
        spacing: 10
        MacPermissionRow { width: parent.width; iconText: "\uD83C\uDF99"; title: "Microphone"; detail: "To hear you when you record"; allowed: true }
        MacPermissionRow { width: parent.width; iconText: "\u2328"; title: "Accessibility"; detail: "To type dictated words where your cursor is"; busy: true }
        MacPermissionRow { width: parent.width; iconText: "\uD83D\uDD0A"; title: "Meeting audio"; detail: "To hear the other side of a call"; actionLabel: "Allow"; onAction: () => {} }
    }
    MacPermissionGuide {
        id: guide
        appName: "Corvella"
    }
    Component.onCompleted: guide.open()
}
