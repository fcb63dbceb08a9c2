NotesListPreview { which: "split" }
