// The list with 99 saved terms.
VocabularyListPreview { count: 99 }
