import QtQuick
import QtQuick.Layouts
import Corvella.Theme
import Corvella.Widgets

// A small label of a guide card: neutral, or in the accent colour on a light tint of it, with an optional
// play mark before the text.
Rectangle {
    id: chip

    property string text: ""
    property bool accent: false
    property bool play: false

    implicitWidth: row.implicitWidth + 12
    implicitHeight: row.implicitHeight + 6
    radius: 8
    color: accent ? Qt.rgba(AppTheme.community.accent.r, AppTheme.community.accent.g, AppTheme.community.accent.b, 0.12)
                  : AppTheme.community.placeholder

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 3
        TintedIcon {
            visible: chip.play
            Layout.preferredWidth: 12
            Layout.preferredHeight: 12
            source: Qt.resolvedUrl("icons/play.svg")
            color: AppTheme.community.accent
        }
        Text {
            text: chip.text
            font.pixelSize: 12
            font.weight: Font.Bold
            color: chip.accent ? AppTheme.community.accent : AppTheme.community.muted
        }
    }
}
