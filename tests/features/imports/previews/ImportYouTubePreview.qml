import QtQuick
import Corvella.ImportYouTube

// The YouTube import screen with a link that names no single video, so the callout shows.
ImportYouTubeScreen {
    initialLink: "https://www.youtube.com/playlist?list=PL0123456789"
}
