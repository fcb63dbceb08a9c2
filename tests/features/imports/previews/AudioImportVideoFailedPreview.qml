AudioImportPreview { which: "videoFailed" }
