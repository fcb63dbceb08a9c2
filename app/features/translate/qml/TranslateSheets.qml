import QtQuick
import Corvella.Theme
import Corvella.Widgets
import Corvella.Translate

// Opens the translate sheets (one launcher may open them many times). Each answers a promise of what the
// sheet closed with, or null when it was dismissed:
//   showLang(context, {current, exclude, allowAuto, recent, title, subtitle, footer}) → a code, "auto" or null
//   showFix(context, {heardLang, myLang, theirLang, toLang}) → {heardLang, toLang} or null
//   showSpeaker(context, current) → "female", "male" or null
//   showStart(context, latestRow, voiceOffered) → {sessionId, voice} or null
//   openShow(context, {turnId, fromLang, toLang, heard, translation, hasVoice, voice, onPlay}) → settles when closed
QtObject {
    id: launcher

    // Each sheet is compiled the first time it opens, named by its file rather than its type: a launcher made
    // with a view that seldom opens one (the home screen's row) would otherwise compile all five with it.
    property var made: ({})
    function body(file) {
        if (!made[file])
            made[file] = Qt.createComponent(file)
        return made[file]
    }

    function showLang(context, inputs) {
        return ModalSheets.showAppModalSheet(context, body("TranslateLangSheet.qml"), {
            isScrollControlled: true,
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.colors.surface,
            properties: inputs || {}
        })
    }

    function showFix(context, inputs) {
        return ModalSheets.showAppModalSheet(context, body("TranslateFixSheet.qml"), {
            isScrollControlled: true,
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.colors.surface,
            properties: inputs || {}
        })
    }

    function showSpeaker(context, current) {
        return ModalSheets.showAppModalSheet(context, body("TranslateSpeakerSheet.qml"), {
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.colors.surface,
            properties: { current: current || "" }
        })
    }

    function showStart(context, latestRow, voiceOffered) {
        return ModalSheets.showAppModalSheet(context, body("TranslateStartSheet.qml"), {
            isScrollControlled: true,
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.colors.surface,
            properties: { latest: latestRow, voiceOffered: !!voiceOffered }
        })
    }

    // A full-screen page over the window; the translate screen keeps running underneath.
    function openShow(context, inputs) {
        return new Promise(resolve => {
            const window = context && context.Window.window
            const holder = window ? window.contentItem : context
            const page = body("TranslateShowScreen.qml").createObject(holder, Object.assign({ z: 1000 }, inputs || {}))
            if (!page) {
                resolve(null)
                return
            }
            page.anchors.fill = holder
            page.forceActiveFocus()
            page.closed.connect(() => {
                page.destroy()
                resolve(null)
            })
        })
    }
}
