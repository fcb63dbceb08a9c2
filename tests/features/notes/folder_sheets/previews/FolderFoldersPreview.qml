FolderSheetsPreview { which: "folders" }
