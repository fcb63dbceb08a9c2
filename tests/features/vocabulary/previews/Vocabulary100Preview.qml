// The list with 100 saved terms.
VocabularyListPreview { count: 100 }
