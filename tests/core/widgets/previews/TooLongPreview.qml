DialogsPreview { which: "tooLong" }
