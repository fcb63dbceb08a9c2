DialogsPreview { which: "confirm" }
