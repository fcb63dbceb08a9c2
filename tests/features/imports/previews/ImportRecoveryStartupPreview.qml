ImportRecoveryPreview { which: "failedAtStartup" }
