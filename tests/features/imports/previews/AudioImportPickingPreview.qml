AudioImportPreview { which: "picking" }
