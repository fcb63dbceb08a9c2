HomePreview { which: "many" }
