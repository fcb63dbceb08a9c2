import QtQuick
import Corvella.Theme
import Corvella.NotesList

// The notes screen over sample notes, for looking at it in any size, language and theme.
// which: "library" (two weeks of notes, three waiting to sync), "cachedFolder" (a folder served from the
// cache), "emptyLibrary", "emptyFolder", "unfiled", "search" (results inside a folder) or "split" (the list
// with the newest note beside it; render it at least 1200 wide), "selecting" (three notes picked in Work) or
// "deleting" (a bulk delete 10 of 25 of the way).
Rectangle {
    id: preview
    property string which: "library"
    color: AppTheme.colors.pageBackground

    readonly property var folders: [
        { id: "work", name: "Work", color: "amber", icon: "briefcase" },
        { id: "home", name: "အိမ်", color: "emerald", icon: "heart" },
    ]

    function note(id, daysAgo, minutesAgo, title, transcript, folderId) {
        const item = { id: id, daysAgo: daysAgo, minutesAgo: minutesAgo, title: title, transcript: transcript }
        if (folderId)
            item.folderId = folderId
        return item
    }

    readonly property var notes: [
        note("n01", 0, 20, "Weekly planning with the design team", "We agreed to ship the onboarding changes first.", "work"),
        note("n02", 0, 140, "ဈေးဝယ်စာရင်း", "ဆန်၊ ဆီ၊ ကြက်ဥ", "home"),
        note("n03", 1, 30, "Idea: a reading list for the team", "Collect the three best articles each week."),
        note("n04", 2, 10, "Budget review", "Quarterly numbers look fine; travel is over budget.", "work"),
        note("n05", 3, 0, "Lecture: the history of maps", "Early maps were drawn from travellers' stories."),
        note("n06", 6, 0, "Call with the landlord", "The heating gets fixed on Monday.", "home"),
        note("n07", 9, 0, "Draft: a note to the new hires", "Welcome, and here is how we work.", "work"),
        note("n08", 14, 0, "Running plan", "Three short runs and one long one a week."),
    ]

    readonly property var sample: {
        switch (which) {
        case "cachedFolder":
            return { notes: notes, folders: folders, folder: "work", online: false,
                     window: { loaded: true, fromCache: true, total: 12 } }
        case "emptyLibrary":
            return { notes: [] }
        case "emptyFolder":
            return { notes: notes, folders: folders.concat([{ id: "ideas", name: "Ideas", color: "violet", icon: "idea" }]),
                     folder: "ideas" }
        case "unfiled":
            return { notes: notes.filter(n => n.folderId), folders: folders, folder: "__unfiled__" }
        case "search":
            return { notes: notes, folders: folders, folder: "work", searching: true, query: "budget" }
        case "selecting":
            return { notes: notes, folders: folders, folder: "work", selected: ["n01", "n04", "n07"] }
        case "deleting":
            return { notes: notes, folders: folders, selected: ["n01", "n02", "n03", "n04"], deleting: { done: 10, total: 25 } }
        default:
            return { notes: notes, folders: folders, pending: 3 }
        }
    }

    NotesScreen {
        id: screen
        anchors.fill: parent
        Component.onCompleted: screen.model.showSample(preview.sample)
    }
}
