ImportRecoveryPreview { which: "stoppedPartway" }
