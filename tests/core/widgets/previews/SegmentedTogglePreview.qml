import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets

// The Summary/Transcript switch as the wide note toolbar sizes it (from its labels, at most 300) and as the
// narrow page's header stretches it, for the screen renderer.
Rectangle {
    color: AppTheme.colors.pageBackground

    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 24

        SegmentedToggle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(300, implicitWidth)
            options: [
                { label: L10n.text("Summary", "အနှစ်ချုပ်"), icon: "qrc:/qt/qml/Corvella/Notes/icons/sparkle.svg" },
                { label: L10n.text("Transcript", "စာသား"), icon: "qrc:/qt/qml/Corvella/Notes/icons/text-lines.svg" }
            ]
        }
        SegmentedToggle {
            width: parent.width
            selectedIndex: 1
            options: [
                { label: L10n.text("Summary", "အနှစ်ချုပ်"), icon: "qrc:/qt/qml/Corvella/Notes/icons/sparkle.svg" },
                { label: L10n.text("Transcript", "စာသား"), icon: "qrc:/qt/qml/Corvella/Notes/icons/text-lines.svg" }
            ]
        }
    }
}
