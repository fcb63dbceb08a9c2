Gallery { part: "popups" }
