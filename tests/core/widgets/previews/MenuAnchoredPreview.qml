SheetsPreview { which: "menu"; anchored: true }
