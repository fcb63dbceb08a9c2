// The add row near the length limit with an error under the field.
VocabularyListPreview {
    count: 3
    typed: "Kyaw Zin Htet Naing and the Mandalay Regional Distribution Cooperative for Northern Upper Myanmar Logistics Ltd. Co"
    error: "“Kyaw” is already in your Vocabulary."
}
