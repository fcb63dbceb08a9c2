// The list with 0 saved terms.
VocabularyListPreview { count: 0 }
