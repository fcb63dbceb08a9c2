FolderManagerPreview { which: "moveMany" }
