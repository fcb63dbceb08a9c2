NotesListPreview { which: "selecting" }
