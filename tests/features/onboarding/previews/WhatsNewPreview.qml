import QtQuick
import Corvella.Theme
import Corvella.Onboarding

// The what's-new sheet with all three rows, the first two with "Try it", for the screen renderer.
Rectangle {
    color: AppTheme.colors.pageBackground

    WhatsNewSheet {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: Math.min(parent.width, 560)
        height: implicitHeight
        rows: [
            { key: "whats-new-meetings", icon: "text-lines", title: "Meetings, topic by topic",
              reason: "Decisions and who does what, under each topic.", choice: "tryMeeting", divider: true },
            { key: "whats-new-study", icon: "cards", title: "Flashcards and quizzes",
              reason: "Turn a lecture into cards and a quick quiz.", choice: "tryLecture", divider: true },
            { key: "whats-new-apps", icon: "plug", title: "Use your notes in ChatGPT",
              reason: "Ask ChatGPT or Claude about your notes. Read-only.", choice: "tryApps", divider: false }
        ]
    }
}
