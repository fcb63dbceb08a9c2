NotesListPreview { which: "cachedFolder" }
