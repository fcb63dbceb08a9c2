import QtQuick
import Corvella.NoteBody
import Corvella.NoteDetail
import Corvella.Theme
import Corvella.Widgets
import Corvella.L10n

// The header of narrow windows: the back button, the date line and the title. It collapses as the page
// scrolls: it stays at the top of the window and shrinks to its bar, and `expansion` (1 open, 0 collapsed)
// follows. The title moves in beside the back button and keeps one line below half, and the date line fades
// with it. A title that does not fit one line makes the header a line taller.
Item {
    id: header

    property var note
    property var page
    // How far the page is scrolled past the header's top.
    readonly property real scrolled: page && page.scrollY !== undefined ? Math.max(0, page.scrollY) : 0
    // The bar the header keeps once the page has scrolled past it.
    readonly property real collapsedHeight: 56
    // How much of the header shows: all of it at the top of the page, down to its bar.
    readonly property real shownHeight: Math.max(collapsedHeight, implicitHeight - scrolled)
    property real expansion: implicitHeight > collapsedHeight
                             ? (shownHeight - collapsedHeight) / (implicitHeight - collapsedHeight) : 1
    readonly property real t: Math.max(0, Math.min(1, expansion))
    readonly property alias controller: titles
    readonly property bool fitsOneLine: measure.lineCount <= 1

    // The open header's room for the title is measured, so that taller scripts (Burmese) do not run the
    // title into the date line.
    implicitHeight: Math.ceil(measure.implicitHeight) + 56 + 12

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
        maximumLineCount: 2
        lineHeightMode: Text.ProportionalHeight
        lineHeight: 1.35
    }

    // Stays at the top of the window while the page scrolls under it.
    Rectangle {
        id: frame
        objectName: "headerFrame"
        y: header.scrolled
        width: header.width
        height: header.shownHeight
        color: AppTheme.colors.pageBackground

        // Presses on the header do not reach the content passing under it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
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
            visible: opacity > 0
            font: AppTheme.labelMedium.font
            color: NoteBodyLook.dateLine(AppTheme.dark)
        }
        // The overflow menu, in the bar's trailing corner, from the part that provides it.
        Loader {
            objectName: "overflowMenuSlot"
            readonly property string address: header.page && header.page.viewComponent ? header.page.viewComponent("overflowMenu") : ""
            active: address !== ""
            source: address
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 7
            onLoaded: {
                item.page = Qt.binding(() => header.page)
                item.note = Qt.binding(() => header.note)
            }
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
}
