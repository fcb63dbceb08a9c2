import QtQuick
import Corvella.Styles

// The rewrite sheet over sample styles, for renders.
StyleSheetsPreview { sheet: "rewrite" }
