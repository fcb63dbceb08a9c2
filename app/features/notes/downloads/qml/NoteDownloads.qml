pragma Singleton
import QtQuick
import Corvella.Widgets
import Corvella.NoteDownloads

// `NoteDownloads.showDownloadSheet(context, note)`: the formats that fit the note; the chosen one is written
// where the user picks, 300 ms after the sheet went. The promise settles once the download ran or the sheet
// was dismissed.
QtObject {
    property Component sheet: null
    property Component runner: null
    property Component progress: null

    function rootOf(context) {
        const window = context && context.Window ? context.Window.window : null
        return window && window.contentItem ? window.contentItem : context
    }

    function wait(root, ms) {
        return new Promise(resolve => {
            const timer = Qt.createQmlObject("import QtQuick; Timer { }", root)
            timer.interval = ms
            timer.triggered.connect(() => { resolve(); timer.destroy() })
            timer.start()
        })
    }

    function showDownloadSheet(context, note) {
        if (!sheet)
            sheet = Qt.createComponent("DownloadFormatSheet.qml")
        const root = rootOf(context)
        return ModalSheets.showTrackedBottomSheet(root, sheet, { properties: { note: note } }).then(format => {
            if (!format)
                return null
            return wait(root, 300).then(() => download(root, note, format))
        })
    }

    // Runs one download over the window's root, which outlives the page if the user leaves it.
    function download(root, note, format) {
        if (!runner)
            runner = Qt.createComponent("DownloadProgress.qml")
        return new Promise(resolve => {
            const run = runner.createObject(root, { note: note })
            if (!run) {
                console.warn("NoteDownloads: cannot start a download:", runner.errorString())
                resolve(null)
                return
            }
            run.finished.connect(() => {
                resolve(format)
                try { run.destroy() } catch (error) {}
            })
            run.start(format)
        })
    }
}
