import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Corvella.NoteVersions
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// A note's earlier versions, newest first, each with "Restore". A restore keeps the text it replaces as a
// version, closes the sheet and says so; only one runs at a time.
Item {
    id: sheet
    objectName: "noteVersionHistorySheet"

    property var note
    readonly property alias model: versions

    implicitWidth: 390
    implicitHeight: Math.round((Window.window ? Window.window.height : 800) * 0.62)

    NoteVersionsModel {
        id: versions
        note: sheet.note
        onRestored: message => {
            const host = sheet.Window.window ? sheet.Window.window.contentItem : sheet
            ModalSheets.close(sheet, true)
            AppToast.success(host, message)
        }
    }

    Column {
        anchors.fill: parent

        SheetGrip { anchors.horizontalCenter: parent.horizontalCenter }

        Item {
            width: parent.width
            height: 52
            NoteGlyphIcon {
                id: historyIcon
                x: 16
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "versionSheetTitle"
                x: historyIcon.x + historyIcon.width + 10
                width: close.x - x - 8
                anchors.verticalCenter: parent.verticalCenter
                text: versions.title
                elide: Text.ElideRight
                font: AppTheme.titleMedium.font
                color: AppTheme.colors.textPrimary
            }
            AppBarIcon {
                id: close
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                iconSource: Qt.resolvedUrl("icons/close.svg")
                tooltip: L10n.text("Close", "ပိတ်မယ်", "version history")
                tapAction: () => ModalSheets.close(sheet, false)
            }
        }

        Item {
            width: parent.width
            height: sheet.height - 52
            Spinner {
                anchors.centerIn: parent
                visible: versions.loading && versions.count === 0
                width: 24
                height: 24
                color: AppTheme.colors.primary
            }
            ListView {
                objectName: "versionList"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                bottomMargin: 16
                clip: true
                spacing: 7
                model: versions.versions
                delegate: VersionCard {
                    required version
                    width: ListView.view.width
                    restoring: versions.restoringId === version.id
                    restoreEnabled: versions.restoringId === ""
                    restoreAction: () => versions.restore(version.id, sheet)
                }
            }
        }
    }
}
