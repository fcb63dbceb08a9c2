import QtQuick
import QtTest
import Corvella.Theme
import Corvella.L10n
import Corvella.Widgets
import Corvella.Translate

// What a person does with the translate sheets: the language sheet narrowing as they type and answering the
// row picked, the fix sheet's "Translate again" waking only after a change and "More" adding a language,
// the start sheet answering with the voice choice, and the full-screen voice button following a scripted
// playback.
Item {
    id: window
    width: 420
    height: 900

    TranslateSheets { id: sheets }
    TranslateVoiceNotifier { id: voice }

    TestCase {
        name: "TranslateSheets"
        when: windowShown

        function closeOpen(name) {
            const open = findChild(window, name)
            if (open)
                ModalSheets.close(open, null)
            tryVerify(() => findChild(window, name) === null)
        }
        function cleanup() {
            for (const name of ["translateLangSheet", "translateFixSheet", "translateStartSheet"])
                closeOpen(name)
            AppTheme.dark = false
        }
        function opened(promise, name) {
            const state = { done: false, value: undefined }
            promise.then(value => { state.done = true; state.value = value })
            tryVerify(() => findChild(window, name) !== null)
            state.sheet = findChild(window, name)
            waitForRendering(state.sheet)
            return state
        }
        function typeQuery(sheet, text) {
            const field = findChild(sheet, "translateLangSearch")
            field.text = text
        }
        function lineNames(sheet) {
            const model = sheet.lines
            const names = []
            for (let i = 0; i < model.rowCount(); ++i) {
                const kind = model.data(model.index(i, 0), Qt.UserRole + 1)
                const code = model.data(model.index(i, 0), Qt.UserRole + 2)
                const title = model.data(model.index(i, 0), Qt.UserRole + 4)
                names.push(kind === "language" ? code : kind + ":" + title)
            }
            return names
        }

        function test_languageSheetNarrowsAndAnswers() {
            const state = opened(sheets.showLang(window, { objectName: "translateLangSheet", allowAuto: true,
                                                           recent: ["ja"], current: "auto" }), "translateLangSheet")
            let names = lineNames(state.sheet)
            compare(names[0], "auto:Auto (recommended)")
            compare(names[1], "section:Recent")
            typeQuery(state.sheet, " thai ")
            names = lineNames(state.sheet)
            compare(names, ["section:FEATURED", "th"])
            const row = findChild(state.sheet, "translateLang_th")
            verify(row)
            mouseClick(row)
            tryVerify(() => state.done)
            compare(state.value, "th")
        }

        function test_languageSheetAnswersAutoOrNothing() {
            let state = opened(sheets.showLang(window, { objectName: "translateLangSheet", allowAuto: true }), "translateLangSheet")
            mouseClick(findChild(state.sheet, "translateLangLine_auto"))
            tryVerify(() => state.done)
            compare(state.value, "auto")
            state = opened(sheets.showLang(window, { objectName: "translateLangSheet" }), "translateLangSheet")
            verify(findChild(state.sheet, "translateLangLine_auto") === null)
            ModalSheets.close(state.sheet, null)
            tryVerify(() => state.done)
            compare(state.value, null)
        }

        function test_fixSheetWakesAfterAChange() {
            const state = opened(sheets.showFix(window, { objectName: "translateFixSheet", heardLang: "th", myLang: "my",
                                                          theirLang: "th", toLang: "my" }), "translateFixSheet")
            const again = findChild(state.sheet, "translateFixAgain")
            verify(!again.enabledNow)
            mouseClick(findChild(findChild(state.sheet, "translateFixSaidIn"), "translateFixChip_th"))
            verify(!again.enabledNow)
            mouseClick(findChild(findChild(state.sheet, "translateFixSaidIn"), "translateFixChip_my"))
            verify(again.enabledNow)
            mouseClick(again)
            tryVerify(() => state.done)
            compare(state.value.heardLang, "my")
            compare(state.value.toLang, "th")
        }

        function test_fixSheetMoreAddsALanguage() {
            const state = opened(sheets.showFix(window, { objectName: "translateFixSheet", heardLang: "th", myLang: "my",
                                                          theirLang: "th", toLang: "my" }), "translateFixSheet")
            const more = findChild(state.sheet, "translateFixMore")
            verify(more)
            mouseClick(more)
            tryVerify(() => findChild(state.sheet, "translateLangSheet") !== null)
            const picker = findChild(state.sheet, "translateLangSheet")
            typeQuery(picker, "vietnam")
            compare(lineNames(picker), ["section:ALL LANGUAGES", "VIETNAMESE"])
            picker.choose("VIETNAMESE")
            tryVerify(() => findChild(findChild(state.sheet, "translateFixSaidIn"), "translateFixChip_VIETNAMESE") !== null)
            compare(state.sheet.fix.heard, "VIETNAMESE")
            compare(state.sheet.fix.saidInChips.map(chip => chip.code), ["th", "my", "VIETNAMESE"])
        }

        function test_startSheetAnswersWithTheVoiceChoice_data() {
            return [
                { tag: "voice offered, switched on, new", offered: true, flip: true, card: "translateStartNew", session: null, voice: true },
                { tag: "voice not offered, continue", offered: false, flip: false, card: "translateStartContinue", session: "s1", voice: false },
            ]
        }
        function test_startSheetAnswersWithTheVoiceChoice(data) {
            const latest = { id: "s1", lang_a: "my", lang_b: "th", turn_count: 1, updated_at: "2026-03-05T09:05:00Z" }
            const state = opened(sheets.showStart(window, latest, data.offered), "translateStartSheet")
            const panel = findChild(state.sheet, "translateStartVoicePanel")
            compare(panel.visible, data.offered)
            if (data.flip) {
                const toggle = findChild(state.sheet, "translateStartVoice")
                mouseClick(toggle)
                tryCompare(state.sheet.start, "voice", true)
            }
            mouseClick(findChild(state.sheet, data.card))
            tryVerify(() => state.done)
            compare(state.value.sessionId, data.session)
            compare(state.value.voice, data.voice)
        }

        function test_showPageFollowsThePlayback() {
            let plays = 0
            let closed = false
            sheets.openShow(window, { turnId: "t1", fromLang: "my", toLang: "th", heard: "<b>hi</b>",
                                      translation: "[th] hi", hasVoice: false, voice: voice,
                                      onPlay: () => { plays += 1 } }).then(() => closed = true)
            // The page covers the whole window, above this test's item.
            const top = window.Window.window.contentItem
            tryVerify(() => findChild(top, "TranslateShowScreen") !== null)
            const page = findChild(top, "TranslateShowScreen")
            waitForRendering(page)
            compare(findChild(page, "translateShowHeard").textFormat, Text.PlainText)
            const label = findChild(page, "translateShowVoiceLabel")
            compare(label.text, "Play")
            voice.set("t1", "", [])
            compare(label.text, "Preparing voice…")
            voice.set("", "t1", ["t1"])
            verify(label.text.indexOf("Speaking") === 0)
            mouseClick(findChild(page, "translateShowVoice"))
            compare(plays, 0)
            voice.set("", "", ["t1"])
            compare(label.text, "Play again")
            mouseClick(findChild(page, "translateShowVoice"))
            compare(plays, 1)
            mouseClick(findChild(page, "translateShowClose"))
            tryVerify(() => closed)
        }
    }
}
