SheetsPreview { which: "undo"; anchored: false }
