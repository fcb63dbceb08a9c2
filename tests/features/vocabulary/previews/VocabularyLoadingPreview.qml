// The placeholder list while the terms load.
VocabularyListPreview { loading: true }
