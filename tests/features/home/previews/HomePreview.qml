import QtQuick
import Corvella.Theme
import Corvella.Home

// The home screen over sample notes, for looking at it in any size, language and theme.
// which: "none" (no notes at all), "sampleOnly" (a new user with only the sample note), "few" (a few notes this week), "many"
// (40 notes over two months), "loading", "error" (notes kept under the error notice) or "offline" (the
// notes could not load and none are known).
Rectangle {
    id: preview
    property string which: "few"
    color: AppTheme.colors.pageBackground

    readonly property var sampleNote: ({ id: "s1", daysAgo: 0, minutesAgo: 5, sample: true,
                                         title: "Welcome to Corvella", transcript: "Tap the record button to start." })

    function note(id, daysAgo, minutesAgo, title, audioSeconds) {
        return { id: id, daysAgo: daysAgo, minutesAgo: minutesAgo, title: title, transcript: title,
                 audioSeconds: audioSeconds || 0 }
    }

    readonly property var few: [
        note("n1", 0, 20, "Weekly planning with the design team", 1520),
        note("n2", 0, 140, "ဈေးဝယ်စာရင်း", 95),
        note("n3", 1, 30, "Idea: a reading list for the team", 240),
        note("n4", 3, 10, "Budget review", 1860),
        note("n5", 9, 0, "Call with the landlord", 300),
    ]

    readonly property var many: {
        const titles = ["Stand-up notes", "Lecture: maps and empires", "ဈေးဝယ်စာရင်း", "Reading list",
                        "Client call", "Gym plan", "Draft: welcome letter", "Ideas for the garden"]
        const list = []
        for (let i = 0; i < 40; ++i)
            list.push(note("m" + (100 + i), Math.floor(i * 1.5), (i * 37) % 600, titles[i % titles.length], 60 * (i % 7)))
        return list
    }

    readonly property var sample: {
        switch (which) {
        case "none":
            return { notes: [], displayName: "Mya" }
        case "sampleOnly":
            return { notes: [sampleNote], useCases: ["personal", "meetings"], displayName: "Mya", noteCount: 1 }
        case "many":
            return { notes: many, more: true, displayName: "Mya", noteCount: 40, todosDoneDaysAgo: [1, 2, 9] }
        case "loading":
            return { notes: [], status: "loading", displayName: "Mya" }
        case "error":
            return { notes: few, status: "error", displayName: "Mya", noteCount: 5 }
        case "offline":
            return { notes: [], status: "error", online: false, displayName: "" }
        default:
            return { notes: few, displayName: "Mya", noteCount: 5, todosDoneDaysAgo: [2] }
        }
    }

    HomeScreen {
        id: screen
        anchors.fill: parent
        Component.onCompleted: screen.model.showSample(preview.sample)
    }
}
