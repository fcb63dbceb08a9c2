FolderSheetsPreview { which: "failed" }
