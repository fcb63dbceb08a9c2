HomePreview { which: "sampleOnly" }
