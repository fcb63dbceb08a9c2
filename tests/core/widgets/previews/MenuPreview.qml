SheetsPreview { which: "menu"; anchored: false }
