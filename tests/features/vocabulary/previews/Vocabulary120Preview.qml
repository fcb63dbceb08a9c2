// The list with 120 saved terms.
VocabularyListPreview { count: 120 }
