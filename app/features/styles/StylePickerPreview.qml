import QtQuick
import Corvella.Styles

// The picker sheet over sample styles, for renders.
StyleSheetsPreview { sheet: "picker" }
