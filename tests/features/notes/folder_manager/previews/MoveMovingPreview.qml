FolderManagerPreview { which: "moveMoving" }
