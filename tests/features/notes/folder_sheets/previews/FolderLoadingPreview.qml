FolderSheetsPreview { which: "loading" }
