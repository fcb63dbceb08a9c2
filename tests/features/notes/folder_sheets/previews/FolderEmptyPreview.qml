FolderSheetsPreview { which: "empty" }
