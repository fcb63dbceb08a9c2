AudioImportPreview { which: "transcribing" }
