ShareSheetsPreview { which: "minutes" }
