FolderSheetsPreview { which: "error" }
