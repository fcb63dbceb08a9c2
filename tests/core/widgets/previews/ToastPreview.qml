SheetsPreview { which: "toast"; anchored: false }
