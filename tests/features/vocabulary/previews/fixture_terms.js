.pragma library

// Saved terms for previews: people, places, brands and trade words in both scripts, a few everyday words
// that draw the warning, and terms learned from fixes with the spellings they replaced.
const samples = [
    { term: "Mandalay", variants: ["Mandalay", " ", "mandalay", "Mandalay"], source: "fix" },
    { term: "Aung Kyaw Moe", variants: ["Aung Kyaw Mo", "Aung Chaw Moe"], source: "fix" },
    { term: "Corvella", variants: [], source: "manual" },
    { term: "ok", variants: [], source: "manual" },
    { term: "မန္တလေး", variants: ["မန်တလေး"], source: "fix" },
    { term: "Htet Htet Aung", variants: [], source: "manual" },
    { term: "gpu", variants: ["GPU"], source: "import" },
    { term: "Shwedagon", variants: ["Shwe Dagon", "Schwedagon", "Shwedagone", "Shwe-dagon", "Shwedaagon"], source: "fix" },
    { term: "ကျော်ဇင်", variants: [], source: "manual" },
    { term: "Kubernetes", variants: ["Cooper Netties"], source: "fix" },
    { term: "Inle Lake", variants: [], source: "manual" },
    { term: "<b>Acme</b>", variants: ["<i>Akme</i>"], source: "fix" },
]

function terms(count) {
    const list = []
    for (let i = 0; i < count; ++i) {
        if (i < samples.length)
            list.push(samples[i])
        else
            list.push({ term: "Client " + (i + 1), variants: i % 3 === 0 ? ["Klient " + (i + 1)] : [],
                        source: i % 2 === 0 ? "manual" : "fix" })
    }
    return list
}
