HomePreview { which: "loading" }
