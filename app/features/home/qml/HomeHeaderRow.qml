import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n
import Corvella.Notes
import Corvella.Home

// The greeting row: the greeting with the offline mark, the line under it (a placeholder bar, the use-case
// subtitle, the tour link or this week's count), search, the bell, and below 600 the avatar to the account.
RowLayout {
    id: row

    required property HomeScreenModel model
    readonly property bool dark: AppTheme.dark

    objectName: "homeHeaderRow"
    spacing: 0

    Column {
        Layout.fillWidth: true
        spacing: 4

        Row {
            width: parent.width
            spacing: 2
            Text {
                objectName: "homeGreeting"
                width: Math.min(implicitWidth, parent.width - offline.width)
                text: row.model.greeting
                font.pixelSize: Math.round(20 * AppTheme.textScale)
                font.bold: true
                color: AppTheme.colors.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
            }
            OfflineAppBarIcon {
                id: offline
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Rectangle {
            objectName: "homeLinePlaceholder"
            visible: row.model.lineKind === "placeholder"
            width: 120
            height: 10
            radius: 5
            color: HomeLook.placeholderBar(row.dark)
        }

        Text {
            objectName: "homeLine"
            visible: row.model.lineKind === "subtitle" || row.model.lineKind === "count"
            width: parent.width
            text: visible ? row.model.lineText : ""
            font.pixelSize: Math.round(13 * AppTheme.textScale)
            color: AppTheme.colors.textSecondary
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
        }

        Item {
            objectName: "home-tour-line"
            visible: row.model.lineKind === "tour"
            width: tourRow.implicitWidth
            height: visible ? tourRow.implicitHeight : 0
            activeFocusOnTab: visible
            Accessible.role: Accessible.Link
            Accessible.name: tourText.text
            Accessible.onPressAction: row.model.openTour()
            Keys.onReturnPressed: row.model.openTour()
            Keys.onSpacePressed: row.model.openTour()
            Row {
                id: tourRow
                spacing: 2
                Text {
                    id: tourText
                    text: row.model.lineKind === "tour" ? row.model.lineText : ""
                    font.pixelSize: Math.round(13 * AppTheme.textScale)
                    font.weight: Font.DemiBold
                    color: AppTheme.colors.primary
                    textFormat: Text.PlainText
                }
                NoteGlyph {
                    anchors.verticalCenter: parent.verticalCenter
                    size: 14
                    name: Qt.resolvedUrl("icons/chevron-right.svg")
                    color: AppTheme.colors.primary
                }
            }
            TapHandler { onTapped: row.model.openTour() }
        }
    }

    AppBarIcon {
        id: search
        objectName: "homeSearch"
        Layout.alignment: Qt.AlignVCenter
        tooltip: L10n.text("Search", "ရှာဖွေရန်", "home")
        tapAction: () => row.model.openSearch()
        // The kit's button draws its image as it is; the glyph takes the button's icon colour, so that it
        // shows on dark too.
        NoteGlyph {
            anchors.centerIn: parent
            size: 22
            name: Qt.resolvedUrl("icons/search.svg")
            color: search.iconColor
        }
    }

    HeaderBell {
        Layout.alignment: Qt.AlignVCenter
        leftInset: 10
    }

    // The avatar shows only below 600, where there is no sidebar to carry the account: it is made when it shows.
    Loader {
        active: row.model.narrow
        visible: active
        Layout.leftMargin: 10
        Layout.alignment: Qt.AlignVCenter
        sourceComponent: Item {
            implicitWidth: 37 + 5
            implicitHeight: 37 + 5
            objectName: "homeAvatar"
            activeFocusOnTab: visible
            Accessible.role: Accessible.Button
            Accessible.name: L10n.text("Account", "အကောင့်")
            Accessible.onPressAction: row.model.openAccount()
            Keys.onReturnPressed: row.model.openAccount()
            Keys.onSpacePressed: row.model.openAccount()

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2.5
                border.color: AppTheme.colors.primary
            }
            AppAvatar {
                anchors.centerIn: parent
                diameter: 37
                name: row.model.displayName
                source: row.model.avatarUrl
            }
            TapHandler { onTapped: row.model.openAccount() }
        }
    }
}
