import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.AppUpdate

// One release of the updates page, under its month heading when the month changes.
Column {
    id: entry

    required property string heading
    required property bool hasHeading
    required property string title
    required property string versionLine
    required property var chips
    required property string status
    required property string statusLabel
    required property string notes
    required property string slug
    signal guideTapped(string slug)

    spacing: 8
    bottomPadding: 12

    Text {
        visible: entry.hasHeading
        topPadding: 16
        width: parent.width
        text: entry.heading
        font: AppTheme.labelLarge.font
        color: AppTheme.colors.textSecondary
    }
    Rectangle { width: parent.width; height: 1; color: AppTheme.colors.outline; visible: !entry.hasHeading }

    Text {
        visible: entry.title !== ""
        width: parent.width
        text: entry.title
        wrapMode: Text.Wrap
        font: AppTheme.titleMedium.font
        color: AppTheme.colors.textPrimary
    }
    Text {
        width: parent.width
        text: entry.versionLine
        font: AppTheme.bodySmall.font
        color: AppTheme.colors.textSecondary
    }
    Flow {
        width: parent.width
        spacing: 6
        visible: entry.chips.length > 0 || entry.status !== ""
        Repeater {
            model: entry.chips
            delegate: ReleaseChip { required property string modelData; label: modelData; tint: AppTheme.colors.textSecondary }
        }
        ReleaseChip {
            objectName: "releaseStatus"
            visible: entry.status !== ""
            label: entry.statusLabel
            tint: entry.status === "installed" ? AppTheme.colors.success : AppTheme.colors.warning
        }
    }
    ReleaseNotesView {
        visible: entry.notes !== ""
        width: parent.width
        markdown: entry.notes
    }
    SettingsCard {
        visible: entry.slug !== ""
        width: parent.width
        tapAction: () => entry.guideTapped(entry.slug)
        accessibleName: L10n.text("See how it works", "ဘယ်လိုလဲ ကြည့်မယ်")
        Item {
            width: parent.width
            height: 58
            UpdateHero {
                id: hero
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 64
                height: 42
                dark: AppTheme.dark
                badge: UpdateBadge.Up
            }
            Text {
                anchors.left: hero.right
                anchors.leftMargin: 12
                anchors.right: chevron.left
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.text("See how it works", "ဘယ်လိုလဲ ကြည့်မယ်")
                elide: Text.ElideRight
                font: AppTheme.bodyLarge.font
                color: AppTheme.colors.textPrimary
            }
            TintedIcon {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                source: Qt.resolvedUrl("icons/chevron-right.svg")
                color: AppTheme.colors.textSecondary
            }
        }
    }
}
