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

    property Component langBody: Component { TranslateLangSheet {} }
    property Component fixBody: Component { TranslateFixSheet {} }
    property Component speakerBody: Component { TranslateSpeakerSheet {} }
    property Component startBody: Component { TranslateStartSheet {} }
    property Component showPage: Component { TranslateShowScreen {} }

    function showLang(context, inputs) {
        return ModalSheets.showAppModalSheet(context, langBody, {
            isScrollControlled: true,
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.colors.surface,
            properties: inputs || {}
        })
    }

    function showFix(context, inputs) {
        return ModalSheets.showAppModalSheet(context, fixBody, {
            isScrollControlled: true,
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.colors.surface,
            properties: inputs || {}
        })
    }

    function showSpeaker(context, current) {
        return ModalSheets.showAppModalSheet(context, speakerBody, {
            inset: false,
            sheetRadius: 24,
            backgroundColor: AppTheme.colors.surface,
            properties: { current: current || "" }
        })
    }

    function showStart(context, latestRow, voiceOffered) {
        return ModalSheets.showAppModalSheet(context, startBody, {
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
            const page = showPage.createObject(holder, Object.assign({ z: 1000 }, inputs || {}))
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
