FolderManagerPreview { which: "manageDeleting" }
