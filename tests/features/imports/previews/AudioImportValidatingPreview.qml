AudioImportPreview { which: "validating" }
