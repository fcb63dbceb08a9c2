AudioImportPreview { which: "stoppedPartway" }
