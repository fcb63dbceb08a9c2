NotesListPreview { which: "search" }
