FolderManagerPreview { which: "manageEmpty" }
