import QtQuick
import Corvella.Styles

// The "My Styles" screen on its tab 2, for renders.
StylesScreenPreview { tab: 2 }
