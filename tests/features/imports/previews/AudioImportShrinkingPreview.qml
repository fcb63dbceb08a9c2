AudioImportPreview { which: "shrinking" }
