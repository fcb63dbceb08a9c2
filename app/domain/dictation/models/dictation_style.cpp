/*
 * Maps each style to its wire text and its label, and wire text back to a style. The reverse
 * mapping searches dictationStyles with dictationStyleWire, so a new style needs an entry in that
 * list and a case in both switches, or its stored value reads back as asSpoken.
 */
#include "domain/dictation/models/dictation_style.h"

#include "core/l10n/app_localizations.h"

namespace corvella {

QList<DictationStyle> dictationStyles()
{
    return {DictationStyle::asSpoken, DictationStyle::formal, DictationStyle::casual, DictationStyle::veryCasual,
            DictationStyle::excited};
}

std::optional<QString> dictationStyleWire(DictationStyle style)
{
    switch (style) {
    case DictationStyle::asSpoken:
        return std::nullopt;
    case DictationStyle::formal:
        return QStringLiteral("formal");
    case DictationStyle::casual:
        return QStringLiteral("casual");
    case DictationStyle::veryCasual:
        return QStringLiteral("very_casual");
    case DictationStyle::excited:
        return QStringLiteral("excited");
    }
    // Reached just for a number cast to the enum that matches no enumerator; the switch has no
    // default, so compilers can warn about a missing case.
    return std::nullopt;
}

DictationStyle dictationStyleFromWire(const std::optional<QString> &wire)
{
    if (!wire)
        return DictationStyle::asSpoken;
    for (DictationStyle style : dictationStyles()) {
        // The wire text is present here, so asSpoken, whose wire value is none, cannot match;
        // "casual" matches the third style.
        if (dictationStyleWire(style) == wire)
            return style;
    }
    // An unknown value, such as "Formal" with a capital, falls back instead of failing.
    return DictationStyle::asSpoken;
}

QString dictationStyleLabel(DictationStyle style, const AppLocalizations &l10n)
{
    switch (style) {
    case DictationStyle::asSpoken:
        return l10n.text(QStringLiteral("As spoken"), QStringLiteral("ပြောသည့်အတိုင်း"));
    case DictationStyle::formal:
        return l10n.text(QStringLiteral("Formal"), QStringLiteral("တရားဝင်"));
    case DictationStyle::casual:
        return l10n.text(QStringLiteral("Casual"), QStringLiteral("ပေါ့ပေါ့ပါးပါး"));
    case DictationStyle::veryCasual:
        return l10n.text(QStringLiteral("Very casual"), QStringLiteral("အလွန်ပေါ့ပေါ့ပါးပါး"));
    case DictationStyle::excited:
        return l10n.text(QStringLiteral("Excited!"), QStringLiteral("စိတ်လှုပ်ရှားစွာ!"));
    }
    return QString();
}

QString dictationStyleLabel(DictationStyle style)
{
    return dictationStyleLabel(style, l10nForCurrentLocale());
}

} // namespace corvella
