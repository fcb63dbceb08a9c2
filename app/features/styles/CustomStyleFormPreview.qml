import QtQuick
import Corvella.Styles

// The form sheet over sample styles, for renders.
StyleSheetsPreview { sheet: "form" }
