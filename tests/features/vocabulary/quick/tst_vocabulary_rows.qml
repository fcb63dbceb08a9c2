import QtQuick
import QtQuick.Layouts
import QtTest
import Corvella.Theme
import Corvella.L10n
import Corvella.Vocabulary
import VocabularyTestSupport

// What a person sees and does on the vocabulary list's pieces, built from fixture terms: each row with its
// pill and other spellings, the warning for an everyday word, the footer before and at the cap, the add row's
// counter, limit and errors, the inert actions while offline, the placeholder list and the empty state, in
// both languages and themes.
Item {
    id: window
    width: 420
    height: 900

    property var edited: []
    property var removed: []

    Component {
        id: rowOf
        TermRow { width: 400 }
    }
    Component {
        id: footerOf
        CapFooter { width: 400 }
    }
    Component {
        id: addRowOf
        AddRow { width: 400 }
    }
    Component {
        id: pageOf
        Column {
            width: 400
            spacing: 12
            SkeletonList { objectName: "skeleton"; width: parent.width }
            OfflineNote { objectName: "offline"; width: parent.width }
            Empty { objectName: "empty"; width: parent.width }
        }
    }

    TestCase {
        name: "VocabularyRows"
        when: windowShown

        function init() {
            window.edited = []
            window.removed = []
        }
        function cleanup() {
            VocabularyTestSupport.setLanguage("en")
            tryCompare(L10n, "languageCode", "en")
            AppTheme.dark = false
        }

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function useLanguageAndTheme(language, dark) {
            VocabularyTestSupport.setLanguage(language)
            tryCompare(L10n, "languageCode", language)
            AppTheme.dark = dark
        }
        function makeRow(props) {
            const row = createTemporaryObject(rowOf, window, props)
            verify(row)
            return row
        }

        function test_rowShowsPillAndVariants_data() {
            return [
                { tag: "fix, copies of the term dropped", term: "Mandalay",
                  variants: ["Mandalay", " ", "mandalay", "Mandalay"], source: "fix",
                  pill: "From a fix", line: "also heard as mandalay" },
                { tag: "manual, no variants", term: "Corvella", variants: [], source: "manual",
                  pill: "Added by you", line: "" },
                { tag: "another source reads as a fix", term: "Shwedagon", variants: ["Shwe Dagon", "Schwedagon"],
                  source: "import", pill: "From a fix", line: "also heard as Shwe Dagon · Schwedagon" },
                { tag: "variants all blank or the term", term: "Yangon", variants: ["", "Yangon", "  "],
                  source: "fix", pill: "From a fix", line: "" },
            ]
        }
        function test_rowShowsPillAndVariants(data) {
            const row = makeRow({ term: data.term, variants: data.variants, source: data.source })
            compare(findNamed(row, "termText").text, data.term)
            compare(findNamed(row, "sourcePill").label, data.pill)
            const variants = findNamed(row, "variantsText")
            compare(variants.visible, data.line !== "")
            if (data.line !== "")
                compare(variants.text, data.line)
        }

        function test_pillColoursByTheme_data() {
            return [
                { tag: "light", dark: false },
                { tag: "dark", dark: true },
            ]
        }
        function test_pillColoursByTheme(data) {
            AppTheme.dark = data.dark
            const manual = makeRow({ term: "Corvella", source: "manual" })
            const fix = makeRow({ term: "Mandalay", source: "fix" })
            const manualPill = findNamed(manual, "sourcePill")
            const fixPill = findNamed(fix, "sourcePill")
            verify(Qt.colorEqual(fixPill.color, VocabularyLook.pillFill(false, AppTheme.colors.textSecondary, data.dark)))
            verify(Qt.colorEqual(manualPill.color, VocabularyLook.pillFill(true, AppTheme.colors.textSecondary, data.dark)))
            verify(!Qt.colorEqual(fixPill.color, manualPill.color))
        }

        function test_everydayWordsWarn_data() {
            return [
                { tag: "ok", term: "ok", warns: true },
                { tag: "gpu", term: "gpu", warns: true },
                { tag: "OK", term: "OK", warns: false },
                { tag: "Gpu", term: "Gpu", warns: false },
                { tag: "paris", term: "paris", warns: false },
                { tag: "café", term: "café", warns: false },
            ]
        }
        function test_everydayWordsWarn(data) {
            const row = makeRow({ term: data.term, source: "manual" })
            compare(findNamed(row, "tooCommonWarning").visible, data.warns)
            compare(Qt.colorEqual(row.border.color, VocabularyLook.tooCommonBorder()), data.warns)
        }

        function test_termsStayPlainText() {
            const row = makeRow({ term: "<b>Acme</b>", variants: ["<i>Akme</i>"], source: "fix" })
            const term = findNamed(row, "termText")
            compare(term.textFormat, Text.PlainText)
            compare(term.text, "<b>Acme</b>")
            compare(findNamed(row, "variantsText").textFormat, Text.PlainText)
        }

        function test_actionsCallBackOnline() {
            const row = makeRow({ term: "Acme", source: "manual",
                                  editAction: () => window.edited = window.edited.concat(["Acme"]),
                                  removeAction: () => window.removed = window.removed.concat(["Acme"]) })
            mouseClick(findNamed(row, "editAction"))
            mouseClick(findNamed(row, "removeAction"))
            compare(window.edited, ["Acme"])
            compare(window.removed, ["Acme"])
        }

        function test_offlineActionsAreInert_data() {
            return [
                { tag: "light", dark: false },
                { tag: "dark", dark: true },
            ]
        }
        function test_offlineActionsAreInert(data) {
            AppTheme.dark = data.dark
            const row = makeRow({ term: "Acme", source: "manual", editAction: null, removeAction: null })
            for (const name of ["editAction", "removeAction"]) {
                const action = findNamed(row, name)
                verify(!action.active, name)
                const caption = action.children[0]
                fuzzyCompare(caption.color.a, 0.4, 0.01)
                mouseClick(action)
            }
            compare(window.edited, [])
            compare(window.removed, [])
            compare(Qt.colorEqual(findNamed(row, "removeAction").children[0].color,
                                  VocabularyLook.inert(VocabularyLook.remove(data.dark))), true)
        }

        function test_footerBeforeAndAtTheCap_data() {
            return [
                { tag: "99, English", count: 99, language: "en", full: false,
                  start: "99 of 100 words saved. Best kept" },
                { tag: "100, English", count: 100, language: "en", full: true,
                  start: "100 of 100 words saved — the list is full." },
                { tag: "99, Burmese", count: 99, language: "my", full: false, start: "99 ထဲက 100" },
                { tag: "100, Burmese, dark", count: 100, language: "my", full: true, start: "100 ထဲက 100", dark: true },
            ]
        }
        function test_footerBeforeAndAtTheCap(data) {
            useLanguageAndTheme(data.language, data.dark === true)
            const footer = createTemporaryObject(footerOf, window, { count: data.count })
            compare(footer.full, data.full)
            const text = findNamed(footer, "noticeText").text
            verify(text.startsWith(data.start), text)
            compare(Qt.colorEqual(footer.color, VocabularyLook.noticeFill(AppTheme.dark)), data.full)
            compare(String(footer.icon).endsWith(data.full ? "warning.svg" : "info.svg"), true)
        }

        function test_counterShowsFrom111_data() {
            return [
                { tag: "110: none", typed: 110, shown: "", length: 110 },
                { tag: "111", typed: 111, shown: "111 / 120", length: 111 },
                { tag: "120", typed: 120, shown: "120 / 120", length: 120 },
                { tag: "nothing past 120", typed: 125, shown: "120 / 120", length: 120 },
            ]
        }
        function test_counterShowsFrom111(data) {
            const row = createTemporaryObject(addRowOf, window)
            const field = findNamed(row, "addField")
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            field.insert(field.length, "a".repeat(data.typed - 1))
            compare(field.length, data.length)
            const counter = findNamed(row, "addCounter")
            compare(counter.visible, data.shown !== "")
            if (data.shown !== "")
                compare(counter.text, data.shown)
        }

        function test_addNeedsTextAndAnEnabledRow_data() {
            return [
                { tag: "spaces only", text: "   ", rowEnabled: true, adding: false, adds: false },
                { tag: "a word", text: " Acme ", rowEnabled: true, adding: false, adds: true },
                { tag: "row disabled", text: "Acme", rowEnabled: false, adding: false, adds: false },
                { tag: "already adding", text: "Acme", rowEnabled: true, adding: true, adds: false },
            ]
        }
        function test_addNeedsTextAndAnEnabledRow(data) {
            const row = createTemporaryObject(addRowOf, window,
                                              { text: data.text, rowEnabled: data.rowEnabled, adding: data.adding })
            const spy = createTemporaryObject(spyOf, window, { target: row, signalName: "addRequested" })
            mouseClick(findNamed(row, "addButton"))
            const field = findNamed(row, "addField")
            compare(field.enabled, data.rowEnabled && !data.adding)
            field.accepted()
            compare(spy.count, data.adds ? 2 : 0)
            compare(findNamed(row, "addSpinner").visible, data.adding)
        }

        function test_typingReportsEveryChange() {
            const row = createTemporaryObject(addRowOf, window, { errorText: "“Acme” is already in your Vocabulary." })
            const spy = createTemporaryObject(spyOf, window, { target: row, signalName: "edited" })
            const field = findNamed(row, "addField")
            field.forceActiveFocus()
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_C)
            compare(spy.count, 2)
            compare(findNamed(row, "addError").text, "“Acme” is already in your Vocabulary.")
        }

        function test_placeholderOfflineAndEmpty_data() {
            return [
                { tag: "English, light", language: "en", dark: false,
                  offline: "You're offline — this is your list", empty: "No saved words yet" },
                { tag: "Burmese, dark", language: "my", dark: true,
                  offline: "အော့ဖ်လိုင်း ဖြစ်နေပါတယ်", empty: "သိမ်းထားတဲ့ စကားလုံး မရှိသေးပါ" },
            ]
        }
        function test_placeholderOfflineAndEmpty(data) {
            useLanguageAndTheme(data.language, data.dark)
            const page = createTemporaryObject(pageOf, window)
            const skeleton = findNamed(page, "skeleton")
            verify(skeleton.height > 3 * 64)
            const offline = findNamed(page, "offline")
            verify(findNamed(offline, "noticeText").text.startsWith(data.offline))
            compare(Qt.colorEqual(offline.color, VocabularyLook.noticeFill(data.dark)), true)
            compare(findNamed(page, "emptyTitle").text, data.empty)
        }

        function test_burmeseRowTexts() {
            useLanguageAndTheme("my", true)
            const row = makeRow({ term: "ok", variants: ["okay"], source: "manual" })
            compare(findNamed(row, "sourcePill").label, "သင်ထည့်ထားသည်")
            verify(findNamed(row, "variantsText").text.endsWith("okay"))
            const variants = findNamed(row, "variantsText")
            compare(variants.lineHeight, 20)
        }
    }

    Component {
        id: spyOf
        SignalSpy {}
    }
}
