NotesListPreview { which: "emptyLibrary" }
