AudioImportPreview { which: "fromVideo" }
