DialogsPreview { which: "dialog" }
