HomePreview { which: "none" }
