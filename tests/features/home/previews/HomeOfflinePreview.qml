HomePreview { which: "offline" }
