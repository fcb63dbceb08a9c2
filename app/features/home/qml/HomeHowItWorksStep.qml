import QtQuick
import Corvella.Theme
import Corvella.L10n
import Corvella.Notes
import Corvella.Home

// One step of the empty-state card: the icon in a soft circle, the title and a caption of two lines at most.
Column {
    id: step

    property string icon
    property string title
    property string caption

    spacing: 0

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 36
        height: 36
        radius: 18
        color: HomeLook.stepCircle(AppTheme.colors.primary, AppTheme.dark)
        NoteGlyph {
            objectName: "homeStepGlyph_" + step.icon
            anchors.centerIn: parent
            size: 18
            name: Qt.resolvedUrl("icons/" + step.icon + ".svg")
            color: AppTheme.colors.primary
        }
    }
    Item { width: 1; height: 6 }
    Text {
        width: parent.width
        text: step.title
        font.pixelSize: Math.round(13 * AppTheme.textScale)
        font.weight: Font.DemiBold
        color: AppTheme.colors.onSurface
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Item { width: 1; height: 2 }
    Text {
        width: parent.width
        text: step.caption
        font.pixelSize: Math.round(12 * AppTheme.textScale)
        color: AppTheme.colors.textSecondary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        maximumLineCount: 2
        lineHeightMode: Text.FixedHeight
        lineHeight: Math.round(font.pixelSize * L10n.lineHeight(LineSpacing.SmallPrint, text))
    }
}
