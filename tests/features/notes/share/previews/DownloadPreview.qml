ShareSheetsPreview { which: "download" }
