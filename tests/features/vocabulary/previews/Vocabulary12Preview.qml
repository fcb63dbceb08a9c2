// The list with 12 saved terms.
VocabularyListPreview { count: 12 }
