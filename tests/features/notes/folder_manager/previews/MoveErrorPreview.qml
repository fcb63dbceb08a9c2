FolderManagerPreview { which: "moveError" }
