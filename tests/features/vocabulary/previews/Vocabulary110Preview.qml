// The list with 110 saved terms.
VocabularyListPreview { count: 110 }
