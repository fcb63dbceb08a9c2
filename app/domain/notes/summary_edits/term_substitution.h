#pragma once

#include "domain/notes/models/note.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace corvella {

// Finding the one term a user's correction replaced (a misheard name, say), in English, other Latin-script
// text and Burmese. Burmese has no spaces between words, so it is split into syllables, and the common
// particles, demonstratives, time words and titles are known: a detected term neither swallows a particle
// nor loses a title. Everything here walks texts by code point, never by UTF-16 unit.
namespace term_substitution {

enum class TokenKind { Space, Punct, Latin, Burmese, Other };

struct Token
{
    QString text;
    TokenKind kind = TokenKind::Other;
    bool operator==(const Token &other) const = default;
};

// The text cut into spaces, single punctuation marks, Latin runs, Burmese syllables and other code points.
// Joining the texts of the tokens gives the input back.
QList<Token> tokenize(const QString &text);
// Consonants, independent vowels, digits and independent symbols: the code points that may begin a Burmese
// syllable.
bool isSyllableStartCodePoint(char32_t c);

} // namespace term_substitution

using TermPair = std::pair<QString, QString>;

// The (from, to) pair a correction replaced, or none when the change is not a single clean term (only
// punctuation or grammar words changed, a lower-case or overlong replacement, most of the text rewritten).
std::optional<TermPair> detectTermSubstitution(const QString &oldText, const QString &newText);
// The text holds no word, or only stop words and grammar sequences.
bool isGrammarOnly(const QString &text);
// The text is fit to be a vocabulary term: letters, no stray symbols, no script switch inside a word.
bool isCleanTerm(const QString &text);
// The text without trailing particles and leading particles, demonstratives and time words; never empty for
// a non-blank input.
QString trimTermAffixes(const QString &text);
// Whole-word, case-sensitive occurrences of the term in the note's original and refined texts.
int countTermInTranscript(const Note &note, const QString &term);
// The same count in one text; the rule the backend's rename follows too.
int countWholeTerm(const QString &text, const QString &term);

} // namespace corvella
