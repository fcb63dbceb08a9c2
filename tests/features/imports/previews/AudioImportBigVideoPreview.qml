AudioImportPreview { which: "bigVideo" }
