NotesListPreview { which: "emptyFolder" }
