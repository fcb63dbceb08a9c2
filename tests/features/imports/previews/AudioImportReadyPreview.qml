AudioImportPreview { which: "ready" }
