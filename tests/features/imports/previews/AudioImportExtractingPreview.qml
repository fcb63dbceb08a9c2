AudioImportPreview { which: "extracting" }
