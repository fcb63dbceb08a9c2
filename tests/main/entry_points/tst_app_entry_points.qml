import QtQuick
import QtTest
import AppEntryTest

// Every way a person reaches a screen, sheet or dialog in the signed-in app, one row each: the app's root
// view over the stand-in backend, with every part the app's set-up installs. A row acts as a person does
// (a key, a click on a menu, a row, a chip) and checks that what it names opened, or that its request
// reached the stand-in. A control whose seam answers nothing fails its row.
//
// To add an entry point, add a row to entryPoints(): {tag, from, act, opened}. `from` is the location the row
// starts at (a function, for one that needs data first), `act(app)` does what the person does and `opened(app)`
// answers whether the thing named shows. A row whose part is still being connected elsewhere carries
// `pending: "why"` and acts with tap() and key() only, which never fail on their own: its check is expected to
// fail, and once its part lands it passes, which fails the table (an unexpected pass) until the `pending` is
// removed.
TestCase {
    id: testCase
    name: "AppEntryPoints"
    when: windowShown
    width: 100
    height: 100

    property var app: null
    property string noteId: ""

    // ---- Finding what shows ----
    function rootOf() { return app ? app.contentItem.parent : null }
    function named(name, item) {
        const node = item === undefined ? rootOf() : item
        if (!node)
            return null
        if (node.objectName === name && node.visible)
            return node
        const children = node.children || []
        for (let i = children.length - 1; i >= 0; --i) {
            const found = named(name, children[i])
            if (found)
                return found
        }
        return null
    }
    function namedAny(name, item) {
        const node = item === undefined ? rootOf() : item
        if (!node)
            return null
        if (node.objectName === name)
            return node
        const children = node.children || []
        for (let i = children.length - 1; i >= 0; --i) {
            const found = namedAny(name, children[i])
            if (found)
                return found
        }
        return null
    }
    function withText(text, item) {
        const node = item === undefined ? rootOf() : item
        if (!node)
            return null
        if (node.visible && node.text === text && node.width > 0)
            return node
        const children = node.children || []
        for (let i = children.length - 1; i >= 0; --i) {
            const found = withText(text, children[i])
            if (found)
                return found
        }
        return null
    }
    function clickNamed(name) {
        tryVerify(() => named(name) !== null, 10000, name + " shows")
        const item = named(name)
        waitForRendering(item)
        mouseClick(item)
    }
    function key(sequence, modifiers) {
        app.requestActivate()
        holds(() => app.active, 5000)
        keyClick(sequence, modifiers)
    }
    // Clicks the item once it shows, without failing when it never does: for the rows still being connected
    // elsewhere, whose only check is the row's last.
    function tap(name) {
        if (holds(() => named(name) !== null, 5000))
            mouseClick(named(name))
    }
    // Polls for up to ms; answers whether the condition held.
    function holds(condition, ms) {
        for (let waited = 0; waited < ms; waited += 50) {
            if (condition())
                return true
            wait(50)
        }
        return condition()
    }
    // Chooses "title" from the menu bar's menu "menuTitle".
    function chooseMenu(menuTitle, command) {
        const bar = app.menuBar
        verify(bar, "the window has the shell's menus")
        const title = withText(menuTitle, bar)
        verify(title, "the menu bar shows " + menuTitle)
        mouseClick(title)
        clickNamed("menuItem:" + command)
    }

    // ---- What a row can check ----
    function quickNoteChooserShows() { return named("quickNoteTitle") !== null }

    function entryPoints() {
        const quickNoteChooser = quickNoteChooserShows
        const starts = () => AppEntryDriver.recordStarts()
        let before = 0
        const markStarts = () => { before = starts() }
        const started = () => starts() > before
        const atLocation = prefix => () => AppEntryDriver.location().indexOf(prefix) === 0
        // The note page as a card opens it: pushed over the home screen.
        const onNote = () => { AppEntryDriver.go("/"); wait(300); AppEntryDriver.push("/note/" + testCase.noteId); return null }
        return [
            // Shortcuts.
            { tag: "Ctrl+N opens the quick-note chooser", from: "/", act: () => key(Qt.Key_N, Qt.ControlModifier), opened: quickNoteChooser },
            { tag: "Ctrl+K opens the palette", from: "/", act: () => key(Qt.Key_K, Qt.ControlModifier), opened: () => named("CommandPalette") !== null || named("paletteField") !== null },
            { tag: "Ctrl+, opens the settings", from: "/", act: () => key(Qt.Key_Comma, Qt.ControlModifier), opened: atLocation("/settings") },
            { tag: "Ctrl+R starts a recording", from: "/", act: () => { markStarts(); key(Qt.Key_R, Qt.ControlModifier) }, opened: started },
            { tag: "Ctrl+2 opens the notes", from: "/", act: () => key(Qt.Key_2, Qt.ControlModifier), opened: atLocation("/notes") },
            // The window's menus.
            { tag: "File > Quick Note opens the quick-note chooser", from: "/", act: () => chooseMenu("File", "quickNote"), opened: quickNoteChooser },
            { tag: "File > Settings opens the settings", from: "/", act: () => chooseMenu("File", "settings"), opened: atLocation("/settings") },
            { tag: "File > Record starts a recording", from: "/", act: () => { markStarts(); chooseMenu("File", "record") }, opened: started },
            { tag: "View > Notes opens the notes", from: "/", act: () => chooseMenu("View", "notes"), opened: atLocation("/notes") },
            { tag: "View > To-do opens the to-do list", from: "/", act: () => chooseMenu("View", "todo"), opened: atLocation("/notes") },
            { tag: "View > Ask AI opens the chats", from: "/", act: () => chooseMenu("View", "askAi"), opened: atLocation("/chat") },
            { tag: "Edit > Search Notes opens the palette", from: "/", act: () => chooseMenu("Edit", "palette"), opened: () => named("paletteField") !== null },
            // The palette.
            { tag: "the palette's Quick Note opens the quick-note chooser", from: "/",
              act: () => {
                  key(Qt.Key_K, Qt.ControlModifier)
                  tryVerify(() => named("paletteField") !== null, 5000, "the palette opens")
                  keyClick("q"); keyClick("u"); keyClick("i"); keyClick("c"); keyClick("k")
                  wait(300)
                  const row = withText("Quick Note", named("paletteList"))
                  verify(row, "the palette lists Quick Note")
                  mouseClick(row)
              },
              opened: quickNoteChooser },
            // The sidebar.
            { tag: "the sidebar's capture menu Quick note opens the quick-note chooser", from: "/",
              act: () => { clickNamed("captureMenuButton"); clickNamed("captureEntry:note") }, opened: quickNoteChooser },
            { tag: "the sidebar's New folder opens the folder sheet", from: "/", act: () => clickNamed("newFolderButton"), opened: () => named("folderEditSheet") !== null },
            { tag: "the sidebar's Notes row opens the notes", from: "/", act: () => clickNamed("sideNavRow:notes"), opened: atLocation("/notes") },
            { tag: "the sidebar's To-do row opens the to-do list", from: "/", act: () => clickNamed("sideNavRow:todo"), opened: atLocation("/notes") },
            { tag: "the sidebar's Ask AI row opens the chats", from: "/", act: () => clickNamed("sideNavRow:chat"), opened: atLocation("/chat") },
            { tag: "the sidebar's settings opens the settings", from: "/", act: () => clickNamed("settingsButton"), opened: () => AppEntryDriver.location() !== "/" },
            { tag: "the sidebar's avatar opens the account page", from: "/", act: () => tap("accountAvatar"), opened: () => named("accountHeaderCard") !== null },
            // The notes screen.
            { tag: "the to-do list's settings button opens the to-do settings", from: "/",
              act: () => { chooseMenu("View", "todo"); wait(500); clickNamed("notesFoldersButton") },
              opened: () => named("todoSettingsSheet") !== null },
            // The home screen.
            { tag: "the home screen's Quick Note opens the quick-note chooser", from: "/", act: () => clickNamed("homeQuickAction_quickNote"), opened: quickNoteChooser },
            // The note page.
            { tag: "the note page's folder chip opens the move sheet", from: onNote, act: () => clickNamed("folderChip"), opened: () => named("moveToFolderSheet") !== null },
            { tag: "the note page's menu Move to folder opens the move sheet", from: onNote,
              act: () => { clickNamed("noteOverflowButton"); clickNamed("overflow_move_folder") }, opened: () => named("moveToFolderSheet") !== null },
            { tag: "the note page's Recording tips opens the tips", from: onNote,
              act: () => {
                  tryVerify(() => namedAny("quietRecordingNote") !== null, 10000, "the page has the quiet-recording note")
                  namedAny("quietRecordingNote").tipsAction()
              },
              opened: () => named("tipsTitle") !== null },
            { tag: "the suggestions strip's catalogue tile opens the catalogue", from: onNote, act: () => clickNamed("suggestionsMore"), opened: () => named("createCatalogSheet") !== null },
            // The quick-note chooser's rows.
            { tag: "the chooser's text row opens the text note", from: "/",
              act: () => { key(Qt.Key_N, Qt.ControlModifier); clickNamed("quickNoteRow_text") }, opened: atLocation("/paste-refine") },
            { tag: "the chooser's Gallery row opens the photo preview", from: "/",
              act: () => { AppEntryDriver.pickPrintedPage("entry"); key(Qt.Key_N, Qt.ControlModifier); clickNamed("quickNoteRow_gallery") },
              opened: atLocation("/photo/preview") },
            { tag: "the chooser's Camera row opens the camera page", from: "/",
              act: () => { key(Qt.Key_N, Qt.ControlModifier); clickNamed("quickNoteRow_camera") }, opened: atLocation("/photo/camera") },
            // The recorder's modes.
            { tag: "the recorder's import mode offers an audio file", from: "/",
              act: () => { clickNamed("captureMenuButton"); clickNamed("captureEntry:audio") }, opened: () => named("filePickerZone") !== null },
        ]
    }

    function initTestCase() {
        verify(AppEntryDriver.signedIn, "the stand-in backend did not start or the sign-in failed")
        testCase.noteId = AppEntryDriver.storeNote("Weekly plan", "Buy bread and call the plumber about the kitchen sink.")
        AppEntryDriver.storeNote("Standup", "Talked about the release and the open bugs.")
        AppEntryDriver.storeTask("Call the plumber", false)
        AppEntryDriver.storeTask("Buy bread", false)
        AppEntryDriver.storeTask("Book the dentist", true)
        const component = Qt.createComponent("qrc:/qt/qml/Corvella/Main/CorvellaApp.qml")
        compare(component.status, Component.Ready, component.errorString())
        app = component.createObject(null, { width: 1200, height: 800 })
        verify(app)
        AppEntryDriver.go("/")
        tryVerify(() => named("ShellScreen") !== null, 20000, "the shell shows")
    }

    function cleanupTestCase() {
        if (app)
            app.destroy()
    }

    // Closes what a row left open: sheets, menus and the palette go with Escape, pages with back.
    function cleanup() {
        for (let i = 0; i < 4; ++i) {
            key(Qt.Key_Escape)
            wait(150)
        }
        // A pop that leaves the location as it was (a tab's own root) stops the popping: the next would not
        // move either, and waiting out each one took most of a row's time.
        for (let i = 0; i < 3 && AppEntryDriver.location() !== "/"; ++i) {
            const at = AppEntryDriver.location()
            AppEntryDriver.pop()
            if (!holds(() => AppEntryDriver.location() !== at, 500))
                break
        }
        AppEntryDriver.go("/")
        wait(300)
    }

    function test_2_entryPoint_data() {
        return entryPoints()
    }

    function test_2_entryPoint(row) {
        // GIVEN the app at the row's starting place
        const from = typeof row.from === "function" ? row.from() : row.from
        if (from)
            AppEntryDriver.go(from)
        tryVerify(() => named("ShellScreen") !== null || AppEntryDriver.location() !== "/", 10000)
        wait(300)
        // WHEN the person uses the entry point
        row.act(testCase)
        // THEN what it names opens; a row still being connected elsewhere is expected not to (its act only
        // taps, so that this check is its one verdict)
        const opened = holds(row.opened, row.pending ? 3000 : 8000)
        if (row.pending)
            expectFail("", row.pending)
        verify(opened, row.tag)
    }

    // Last: while it runs, the forced screen covers everything the other tests use.
    function test_5_aRequiredUpdateCoversEveryPageUntilALaterCheckLiftsIt() {
        AppEntryDriver.go("/")
        tryVerify(() => named("ShellScreen") !== null, 10000)
        // WHEN the stand-in requires an update THEN the forced screen comes up over the shell
        AppEntryDriver.requireAppUpdate(true)
        tryVerify(() => named("updateScreen") !== null, 8000, "the forced-update screen shows")
        verify(named("updateNowButton").visible)
        // AND a page opened behind it stays covered
        AppEntryDriver.push("/settings")
        wait(300)
        verify(named("updateScreen") !== null)
        // WHEN a later check asks nothing THEN the app is usable again
        AppEntryDriver.requireAppUpdate(false)
        tryVerify(() => named("updateScreen") === null, 8000, "the forced-update screen goes")
    }

    function storedNoteHolds(words) {
        const texts = AppEntryDriver.storedNoteTexts()
        for (let i = 0; i < texts.length; ++i) {
            if (texts[i].toLowerCase().indexOf(words) >= 0)
                return true
        }
        return false
    }

    // Before the rows and the notes they make: the counts are of what initTestCase stored.
    function test_1_countsFollowTheTodosAndTheNotes() {
        AppEntryDriver.go("/")
        // The sidebar counts the open to-dos
        tryVerify(() => named("sideNavRow:todo") !== null && named("sideNavRow:todo").entry.count === "2", 15000,
                  "the sidebar's To-do row counts 2 open to-dos")
        // The home screen's week line counts the to-do done, and its ask card the notes
        tryVerify(() => named("homeWeekLine") !== null && named("homeWeekLine").text.indexOf("1 to-do done") >= 0, 15000,
                  "the week line counts the to-do done this week")
        // The two stored, and the welcome note the new account's first-run set-up made
        tryCompare(named("homeAskHeading"), "text", "Ask anything across your 3 notes", 15000)
    }

    function test_3_quickNoteFromCtrlNSavesATypedNote() {
        // GIVEN the home screen
        AppEntryDriver.go("/")
        tryVerify(() => named("ShellScreen") !== null, 10000)
        // WHEN Ctrl+N opens the chooser, the text row is chosen and a note is typed
        key(Qt.Key_N, Qt.ControlModifier)
        clickNamed("quickNoteRow_text")
        tryVerify(() => AppEntryDriver.location().indexOf("/paste-refine") === 0, 10000)
        clickNamed("noteText")
        const typed = "remember the dentist on friday"
        for (let i = 0; i < typed.length; ++i)
            keyClick(typed[i])
        // THEN the note is saved on the backend with what was typed
        tryVerify(() => storedNoteHolds(typed), 20000, "the typed note reaches the stand-in")
    }

    function test_4_galleryPhotoOfPrintedTextBecomesANoteWithThatText() {
        if (!AppEntryDriver.ocrAvailable())
            skip("The stand-in reads pages with tesseract (Debian tesseract-ocr), which this machine lacks.")
        // GIVEN a photo of printed words in the gallery
        AppEntryDriver.pickPrintedPage("Fresh bread every morning")
        AppEntryDriver.go("/")
        tryVerify(() => named("ShellScreen") !== null, 10000)
        // WHEN the chooser's Gallery row picks it and the preview reads it
        key(Qt.Key_N, Qt.ControlModifier)
        clickNamed("quickNoteRow_gallery")
        tryVerify(() => AppEntryDriver.location().indexOf("/photo/preview") === 0, 10000)
        clickNamed("transcribeButton")
        // THEN a note whose text holds the printed words is made
        tryVerify(() => storedNoteHolds("bread"), 90000, "the photo's text reaches a note")
    }
}
