import QtQuick
import Corvella.NoteBody
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The header of narrow windows: the back button, the date line and the title. `expansion` is how far the
// header is open (1 open, 0 collapsed): the title moves in beside the back button and keeps one line below
// half, and the date line fades with it. A title that does not fit one line makes the header a line taller.
Item {
    id: header

    property var note
    property var page
    property real expansion: 1
    readonly property real t: Math.max(0, Math.min(1, expansion))
    readonly property alias controller: titles
    readonly property real lineHeight: Math.ceil(AppTheme.titleLarge.font.pixelSize * 1.35)
    readonly property bool fitsOneLine: measure.lineCount <= 1

    implicitHeight: lineHeight * (fitsOneLine ? 1 : 2) + 56 + 12

    NoteTitleController {
        id: titles
        note: header.note
        languageCode: L10n.languageCode
        onMessage: text => AppToast.success(header, text)
        onRenameFailed: text => AppToast.error(header, text)
    }
    Text {
        id: measure
        visible: false
        width: header.width - 32
        text: titles.shownTitle
        font: AppTheme.titleLarge.font
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    NoteBackButton {
        visible: header.page && !header.page.inPane
        page: header.page
        x: 8
        y: 8
    }
    Text {
        objectName: "dateLine"
        x: 56
        width: header.width - 112
        height: 56
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        text: titles.dateLine
        elide: Text.ElideRight
        maximumLineCount: 1
        opacity: header.t
        font: AppTheme.labelMedium.font
        color: NoteBodyLook.dateLine(AppTheme.dark)
    }
    NoteTitleText {
        x: 16 + 40 * (1 - header.t)
        width: header.width - x - (16 + 32 * (1 - header.t))
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        controller: titles
        centred: header.fitsOneLine
        maximumLines: header.t >= 0.5 ? 2 : 1
    }
}
