NotesListPreview { which: "library" }
