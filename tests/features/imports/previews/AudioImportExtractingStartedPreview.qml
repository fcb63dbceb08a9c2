AudioImportPreview { which: "extractingStarted" }
