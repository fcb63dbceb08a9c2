import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Corvella.AppUpdate
import Corvella.L10n
import Corvella.Theme
import Corvella.Widgets

// The welcome to a new version with its release notes. Closes with "whatsNew" when the user asks for the
// "Updates & what's new" page, else with nothing.
Item {
    id: sheet
    property string title
    property string notes

    implicitWidth: 520
    implicitHeight: Math.min(column.implicitHeight + 32, Window.window ? Window.window.height * 0.9 : 800)

    Flickable {
        id: scroller
        objectName: "afterUpdateSheet"
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { visible: scroller.contentHeight > scroller.height }

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 0

            UpdateHero {
                Layout.fillWidth: true
                Layout.preferredHeight: 140
                badge: UpdateBadge.Check
                dark: false
                cornerRadius: 20
                confetti: true
            }
            Text {
                objectName: "afterUpdateTitle"
                Layout.fillWidth: true
                Layout.topMargin: 14
                text: sheet.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.colors.onSurface
                font.family: AppTheme.titleLarge.font.family
                font.pixelSize: Math.round(22 * AppTheme.textScale)
                font.weight: Font.ExtraBold
                lineHeight: L10n.hasMyanmar(text) ? 1.35 : 1.0
            }
            Text {
                Layout.fillWidth: true
                Layout.topMargin: 4
                text: L10n.text("What’s new", "ဘာတွေ အသစ်လဲ")
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                color: AppUpdateLook.teal
                font.family: AppTheme.bodyMedium.font.family
                font.pixelSize: Math.round(15 * AppTheme.textScale)
                font.weight: Font.DemiBold
                lineHeight: L10n.hasMyanmar(text) ? 1.3 : 1.0
            }
            ReleaseNotesView {
                objectName: "afterUpdateNotes"
                visible: sheet.notes !== ""
                Layout.fillWidth: true
                Layout.topMargin: 14
                markdown: sheet.notes
            }
            PrimaryButton {
                objectName: "afterUpdateGotIt"
                Layout.fillWidth: true
                Layout.topMargin: 18
                text: L10n.text("Got it", "ရပါပြီ", "after update")
                pressAction: () => ModalSheets.close(sheet, null)
            }
            Text {
                objectName: "afterUpdateWhatsNew"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 4
                Layout.minimumHeight: 40
                verticalAlignment: Text.AlignVCenter
                leftPadding: 12
                rightPadding: 12
                text: L10n.text("Updates & what’s new", "အပ်ဒိတ်နဲ့ အသစ်များ")
                textFormat: Text.PlainText
                color: AppUpdateLook.teal
                font.family: AppTheme.labelLarge.font.family
                font.pixelSize: Math.round(14 * AppTheme.textScale)
                font.weight: Font.DemiBold
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: text
                Accessible.onPressAction: ModalSheets.close(sheet, "whatsNew")
                Keys.onSpacePressed: ModalSheets.close(sheet, "whatsNew")
                Keys.onReturnPressed: ModalSheets.close(sheet, "whatsNew")
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: "transparent"
                    border.width: parent.activeFocus ? 2 : 0
                    border.color: AppTheme.colors.onSurface
                }
                TapHandler { onTapped: ModalSheets.close(sheet, "whatsNew") }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
