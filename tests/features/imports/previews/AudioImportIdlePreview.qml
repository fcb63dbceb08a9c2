AudioImportPreview { which: "idle" }
