ShareSheetsPreview { which: "share" }
