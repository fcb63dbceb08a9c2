HomePreview { which: "error" }
