AudioImportPreview { which: "uploading" }
