FolderManagerPreview { which: "manageError" }
