import QtQuick
import Corvella.Tour

// The tour page on one story, as it shows before anything is read or stored: story 0 record ... 4 map.
// Render with --size 390x844 and 1200x800, in both languages and themes.
TourScreen {
    previewStory: 0
}
