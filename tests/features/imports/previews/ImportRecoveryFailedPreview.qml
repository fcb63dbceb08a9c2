ImportRecoveryPreview { which: "failed" }
