import QtQuick
import Corvella.Styles

// The refinement sheet over sample styles, for renders.
StyleSheetsPreview { sheet: "refinement" }
