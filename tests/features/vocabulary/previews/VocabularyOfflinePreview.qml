// The list served from the cache while offline: the note above, the add row and every row action inert.
VocabularyListPreview { count: 12; offline: true }
