import QtQuick
import Corvella.Theme
import Corvella.Notes
import Corvella.Home

// One quick action: the icon on an accent tile over its label, announced as a button.
Rectangle {
    id: card

    property string kind
    property string label
    signal tapped()

    readonly property var icons: ({ quickNote: "note-pencil", audio: "file-audio", youtube: "youtube-logo",
                                    document: "file-text" })

    implicitHeight: column.implicitHeight + 24
    radius: 14
    color: AppTheme.components.cardColor
    border.width: 1
    border.color: AppTheme.components.cardBorder
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: tapped()
    Keys.onReturnPressed: tapped()
    Keys.onSpacePressed: tapped()

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 12
        spacing: 6

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 34
            height: 34
            radius: 10
            color: HomeLook.accentTile(AppTheme.dark)
            NoteGlyph {
                anchors.centerIn: parent
                size: 19
                name: Qt.resolvedUrl("icons/" + (card.icons[card.kind] || "note-pencil") + ".svg")
                color: AppTheme.colors.primary
            }
        }
        Text {
            width: parent.width
            text: card.label
            font.pixelSize: Math.round(12 * AppTheme.textScale)
            font.weight: Font.DemiBold
            color: AppTheme.colors.onSurface
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            textFormat: Text.PlainText
        }
    }

    TapHandler { onTapped: card.tapped() }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
}
