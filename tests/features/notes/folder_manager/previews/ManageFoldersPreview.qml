FolderManagerPreview { which: "manageFolders" }
