import QtQuick
import Corvella.NoteBody
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The title block of wide windows: the date line, then the title at full size with no line limit.
Column {
    id: wide

    property var note
    property var page
    readonly property alias controller: titles

    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 4
    spacing: 4

    NoteTitleController {
        id: titles
        note: wide.note
        languageCode: L10n.languageCode
        onMessage: text => AppToast.success(wide, text)
        onRenameFailed: text => AppToast.error(wide, text)
    }

    Text {
        objectName: "dateLine"
        width: wide.width - 32
        text: titles.dateLine
        elide: Text.ElideRight
        maximumLineCount: 1
        font: AppTheme.labelMedium.font
        color: NoteBodyLook.dateLine(AppTheme.dark)
    }
    NoteTitleText {
        width: wide.width - 32
        controller: titles
        maximumLines: 0
        titleFont: Qt.font({ family: AppTheme.titleLarge.font.family, pixelSize: 26, weight: AppTheme.titleLarge.font.weight })
        lineHeightFactor: 1.25
    }
}
