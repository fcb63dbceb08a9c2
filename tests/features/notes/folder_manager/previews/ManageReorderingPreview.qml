FolderManagerPreview { which: "manageReordering" }
