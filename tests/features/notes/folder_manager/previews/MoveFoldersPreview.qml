FolderManagerPreview { which: "moveFolders" }
