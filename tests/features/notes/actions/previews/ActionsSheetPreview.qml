NoteActionsPreview { which: "sheet" }
