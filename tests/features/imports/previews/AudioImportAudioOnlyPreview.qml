AudioImportPreview { which: "idle"; video: false }
