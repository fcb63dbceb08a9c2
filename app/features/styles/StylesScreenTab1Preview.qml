import QtQuick
import Corvella.Styles

// The "My Styles" screen on its tab 1, for renders.
StylesScreenPreview { tab: 1 }
