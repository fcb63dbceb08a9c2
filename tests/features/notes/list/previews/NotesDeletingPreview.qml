NotesListPreview { which: "deleting" }
