NotesListPreview { which: "unfiled" }
