NoteActionsPreview { which: "menu" }
