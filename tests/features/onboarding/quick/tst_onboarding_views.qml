import QtQuick
import QtTest
import Corvella.Widgets
import Corvella.Onboarding
import OnboardingTest

// What a person does with the first-run views: the survey's chips and Finish, the what's-new sheet's buttons,
// the language welcome's cards and Continue, and the language chip's menu.
Item {
    id: window
    width: 420
    height: 820

    property var answer: "unset"

    Component {
        id: survey
        PostSignupPreferencesSheet {}
    }
    Component {
        id: whatsNew
        WhatsNewSheet {}
    }
    Component {
        id: welcome
        LanguageWelcomeDialog {}
    }
    Component {
        id: hostComponent
        OnboardingPromptHost {}
    }
    Component {
        id: chipComponent
        AppLanguageChip {
            x: 20
            y: 20
        }
    }

    SignalSpy {
        id: answered
        signalName: "answered"
    }

    // Without sample notes or connected apps, and with the connected-apps row only.
    readonly property var twoRows: WhatsNewTexts.rows(false, false, false)
    readonly property var threeRows: WhatsNewTexts.rows(false, false, true)

    TestCase {
        id: testCase
        name: "OnboardingViews"
        when: windowShown

        function findNamed(item, name) {
            if (!item)
                return null
            if (item.objectName === name && item.visible)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function named(name) { return findNamed(window.Window.contentItem, name) }

        // Before any view reads the keychain, so that the views get the in-memory one.
        function initTestCase() {
            verify(OnboardingTest.item("app_locale") === "")
        }

        function init() {
            window.answer = "unset"
        }

        function openSurvey() {
            ModalSheets.showTrackedBottomSheet(window, survey, { isDismissible: false, enableDrag: false, inset: false })
                .then(value => window.answer = value)
            tryVerify(() => named("prefs-finish") !== null)
            wait(350)
        }
        // Scrolls the survey to its end, as a person does to reach Finish on a short window, and presses it.
        function pressFinish() {
            const scroller = named("prefsScroller")
            scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height)
            wait(50)
            mouseClick(named("prefs-finish"))
        }
        function tap(name) {
            const item = named(name)
            verify(item !== null, name)
            item.clicked()
        }

        function test_finishNeedsAUseCaseAndASource_data() {
            return [
                { tag: "nothing", useCases: [], source: "", enabled: false },
                { tag: "use case only", useCases: ["work"], source: "", enabled: false },
                { tag: "source only", useCases: [], source: "friend", enabled: false },
                { tag: "both", useCases: ["work"], source: "friend", enabled: true },
                { tag: "use case removed again", useCases: ["work", "work"], source: "friend", enabled: false }
            ]
        }
        function test_finishNeedsAUseCaseAndASource(data) {
            openSurvey()
            for (const id of data.useCases)
                tap("useCase-" + id)
            if (data.source !== "")
                tap("source-" + data.source)
            compare(named("prefs-finish").enabled, data.enabled)
            if (!data.enabled) {
                // Only Finish closes the survey.
                tap("useCase-meetings")
                tap("source-dont_remember")
            }
            pressFinish()
            tryCompare(window, "answer", true)
            tryVerify(() => named("prefs-finish") === null)
            if (data.enabled)
                compare(OnboardingTest.item("onboarding_acquisition_source"), data.source)
        }

        function test_surveyStaysOnATapOutside() {
            openSurvey()
            mouseClick(window, 4, 4)
            wait(200)
            verify(named("prefs-finish") !== null)
            compare(window.answer, "unset")
            tap("useCase-health")
            tap("source-other")
            pressFinish()
            tryCompare(window, "answer", true)
        }

        function test_chosenChipsReportTheirState() {
            openSurvey()
            tap("useCase-lectures")
            verify(named("useCase-lectures").Accessible.checked)
            verify(!named("useCase-work").Accessible.checked)
            tap("source-friend")
            tap("source-friend")
            verify(named("source-friend").Accessible.checked)
            tap("useCase-work")
            pressFinish()
            tryCompare(window, "answer", true)
        }

        function openWhatsNew(rows) {
            ModalSheets.showTrackedBottomSheet(window, whatsNew, { inset: false, properties: { rows: rows } })
                .then(value => window.answer = value)
            tryVerify(() => named("whats-new-done") !== null)
            wait(350)
        }

        function test_whatsNewWithoutSamples() {
            openWhatsNew(window.twoRows)
            verify(named("whats-new-meetings") !== null)
            verify(named("whats-new-study") !== null)
            verify(named("whats-new-apps") === null)
            verify(named("whats-new-meetings-try") === null)
            verify(named("whats-new-study-try") === null)
            mouseClick(named("whats-new-done"))
            tryCompare(window, "answer", "done")
        }

        function test_whatsNewTryIt() {
            openWhatsNew(window.threeRows)
            mouseClick(named("whats-new-apps-try"))
            tryCompare(window, "answer", "tryApps")
        }

        function test_whatsNewDismissedGivesNoChoice() {
            openWhatsNew(window.twoRows)
            mouseClick(window, 4, 4)
            tryCompare(window, "answer", null)
        }

        function test_languageWelcome_data() {
            return [
                { tag: "Myanmar card", button: "languageCard-my", expected: "မြန်မာ" },
                { tag: "English card", button: "languageCard-en", expected: "English" }
            ]
        }
        function test_languageWelcome(data) {
            const dialog = welcome.createObject(window)
            dialog.closed.connect(() => window.answer = dialog.result === undefined ? null : dialog.result)
            dialog.open()
            tryVerify(() => named(data.button) !== null)
            wait(300)
            mouseClick(named(data.button))
            tryCompare(window, "answer", data.expected)
            dialog.destroy()
        }

        function test_languageWelcomeContinueKeepsTheLanguage() {
            const dialog = welcome.createObject(window)
            dialog.closed.connect(() => window.answer = dialog.result === undefined ? null : dialog.result)
            dialog.open()
            tryVerify(() => named("languageWelcomeContinue") !== null)
            wait(300)
            // The app follows the system's language here: English.
            compare(named("languageWelcomeContinue").text, "Continue in English")
            mouseClick(named("languageWelcomeContinue"))
            tryVerify(() => window.answer !== "unset" && window.answer !== null)
            dialog.destroy()
        }

        // The host draws each prompt the app asks for over its view, and answers once it closes.
        function test_hostDrawsWhatTheAppAsks_data() {
            return [
                { tag: "language welcome", ask: prompts => prompts.languageWelcomeWanted(),
                  shown: "languageWelcomeContinue", choose: [] },
                { tag: "survey", ask: prompts => prompts.preferencesWanted(),
                  shown: "prefs-finish", choose: ["useCase-work", "source-friend"] },
                { tag: "what's new", ask: prompts => prompts.whatsNewWanted(window.twoRows),
                  shown: "whats-new-done", choose: [] }
            ]
        }
        function test_hostDrawsWhatTheAppAsks(data) {
            const host = createTemporaryObject(hostComponent, window, { context: window })
            const prompts = host.bridge.prompts
            verify(prompts !== null)
            answered.target = prompts
            answered.clear()
            data.ask(prompts)
            tryVerify(() => named(data.shown) !== null)
            wait(350)
            for (const name of data.choose)
                tap(name)
            if (data.shown === "prefs-finish")
                pressFinish()
            else
                mouseClick(named(data.shown))
            tryCompare(answered, "count", 1)
            tryVerify(() => named(data.shown) === null)
        }

        function test_chipChoosesALanguage() {
            const chip = createTemporaryObject(chipComponent, window)
            compare(chip.Accessible.name, "App Language: English")
            mouseClick(chip)
            tryVerify(() => chip.menu.opened)
            compare(chip.menu.count, 2)
            chip.menu.itemAt(1).triggered()
            tryVerify(() => OnboardingTest.item("app_locale") === "my")
            // The chip reads its name in the language it switched to.
            tryVerify(() => chip.Accessible.name.endsWith(": မြန်မာ") && !chip.Accessible.name.startsWith("App Language"))
            // Back to English for the other tests.
            chip.menu.itemAt(0).triggered()
            tryVerify(() => OnboardingTest.item("app_locale") === "en")
            chip.menu.close()
        }
    }
}
