NoteActionsPreview { which: "renameError" }
