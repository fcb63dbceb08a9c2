HomePreview { which: "few" }
