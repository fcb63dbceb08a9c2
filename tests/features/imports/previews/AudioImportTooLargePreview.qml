AudioImportPreview { which: "tooLarge" }
