/*
 * Finds the single term that an edit corrected, and counts how often a term occurs as a whole
 * word. Texts are cut into tokens: Latin words, Burmese syllables, runs of spaces and single
 * punctuation marks. The detection drops the tokens both texts share at the start and the end,
 * widens what is left to whole words, strips grammar words from its edges and then puts the pair
 * through a series of filters, any of which can end the search. The word tables are cut by the
 * same tokenizer, so their entries can be compared with a text token by token.
 */
#include "domain/notes/summary_edits/term_substitution.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace corvella {

using namespace Qt::StringLiterals;

namespace term_substitution {
namespace {

// The no-break space and the zero width space count as spaces, so they separate words as well.
bool isSpace(char32_t c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20 || c == 0xA0 || c == 0x200B;
}

// Has to be tested before isBurmese: 0x104A and 0x104B are punctuation marks that lie inside the
// Burmese range.
bool isPunct(char32_t c)
{
    switch (c) {
    case U',': case U'.': case U':': case U';': case U'!': case U'?': case U'(': case U')': case U'"':
    case U'\'': case U'/': case U'[': case U']': case U'{': case U'}':
    case 0x104A: case 0x104B: case 0x201C: case 0x201D: case 0x2018: case 0x2019: case 0x2026: case 0x2013:
    case 0x2014:
        return true;
    default:
        return false;
    }
}

bool isBurmese(char32_t c) { return c >= 0x1000 && c <= 0x109F; }

bool isLatinLetter(char32_t c)
{
    // 0xD7 and 0xF7 are the multiplication and division signs in the middle of the accented
    // letters.
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

bool isLatin(char32_t c)
{
    // Digits and these three marks stay inside a word, so "R&D" and "mid-2024" are one token each.
    return isLatinLetter(c) || (c >= U'0' && c <= U'9') || c == U'-' || c == U'&' || c == U'_';
}

bool isJoiner(char32_t c) { return c == 0x200C || c == 0x200D; }

} // namespace

// The code points that may begin a Burmese syllable: consonants, independent vowels, digits and the
// independent symbols. Whether one does also depends on its neighbours (see tokenize).
bool isSyllableStartCodePoint(char32_t c)
{
    return (c >= 0x1000 && c <= 0x102A) || (c >= 0x103F && c <= 0x1049) || (c >= 0x104C && c <= 0x1055);
}

// Walks over code points, not UTF-16 units, so a character outside the basic plane is not split.
// Every code point ends up in exactly one token and in order, which lets join() rebuild any
// stretch of the text from its tokens.
QList<Token> tokenize(const QString &text)
{
    const QList<uint> points = text.toUcs4();
    QList<Token> tokens;
    auto start = [&tokens](TokenKind kind, char32_t c) { tokens.append(Token{QString::fromUcs4(&c, 1), kind}); };
    auto append = [&tokens](char32_t c) { tokens.last().text.append(QString::fromUcs4(&c, 1)); };
    auto currentIs = [&tokens](TokenKind kind) { return !tokens.isEmpty() && tokens.last().kind == kind; };

    for (qsizetype i = 0; i < points.size(); ++i) {
        const char32_t c = points.at(i);
        if (isSpace(c)) {
            currentIs(TokenKind::Space) ? append(c) : start(TokenKind::Space, c);
        } else if (isPunct(c)) {
            start(TokenKind::Punct, c);
        } else if (isBurmese(c)) {
            // The neighbours decide whether a consonant opens a syllable. "မြန်မာ" gives two
            // tokens, "မြန်" and "မာ": the န is followed by an asat and stays with the first
            // syllable, while the second မ starts a new one.
            const std::optional<char32_t> prev = i > 0 ? std::optional<char32_t>(points.at(i - 1)) : std::nullopt;
            const std::optional<char32_t> next =
                i + 1 < points.size() ? std::optional<char32_t>(points.at(i + 1)) : std::nullopt;
            // A consonant closed by an asat or a virama, or stacked under a virama, belongs to the syllable
            // before it.
            const bool startsSyllable = isSyllableStartCodePoint(c) && prev != char32_t(0x1039)
                && next != char32_t(0x103A) && next != char32_t(0x1039);
            (currentIs(TokenKind::Burmese) && !startsSyllable) ? append(c) : start(TokenKind::Burmese, c);
        } else if (isLatin(c)) {
            currentIs(TokenKind::Latin) ? append(c) : start(TokenKind::Latin, c);
        } else if (isJoiner(c)) {
            // A zero width joiner belongs to the word it follows. At the start of the text, or
            // after a space or punctuation, it has no word to join and becomes a token of its own.
            const bool joins = !tokens.isEmpty() && !currentIs(TokenKind::Space) && !currentIs(TokenKind::Punct);
            joins ? append(c) : start(TokenKind::Other, c);
        } else {
            start(TokenKind::Other, c);
        }
    }
    return tokens;
}

} // namespace term_substitution

namespace {

using term_substitution::Token;
using term_substitution::TokenKind;
using term_substitution::tokenize;
using Sequence = QStringList;
using SequenceTable = QList<Sequence>;

const QStringList &particles()
{
    static const QStringList words{
        u"နဲ့"_s, u"နှင့်"_s, u"ကို"_s, u"က"_s, u"မှာ"_s, u"မှ"_s, u"ရဲ့"_s, u"၏"_s, u"တွေ"_s, u"တို့"_s, u"များ"_s,
        u"လည်း"_s, u"ပဲ"_s, u"ပါ"_s, u"တယ်"_s, u"သည်"_s, u"မယ်"_s, u"မည်"_s, u"ပြီ"_s, u"ပြီး"_s, u"ခဲ့"_s,
        u"တဲ့"_s, u"သော"_s, u"ဖြင့်"_s, u"တွင်"_s, u"အတွက်"_s, u"ထဲ"_s, u"ဆီ"_s, u"သို့"_s, u"လို့"_s, u"တော့"_s,
        u"ရော"_s, u"ကော"_s, u"ပေါ့"_s, u"နော်"_s, u"ဟာ"_s, u"ဘူး"_s, u"လား"_s, u"လဲ"_s, u"ရင်"_s, u"ကနေ"_s,
        u"အထိ"_s, u"လောက်"_s, u"အကြောင်း"_s, u"ဆိုတာ"_s, u"ဆိုတဲ့"_s, u"လိုမျိုး"_s};
    return words;
}

const QStringList &demonstratives()
{
    static const QStringList words{u"ဒီ"_s, u"ဤ"_s, u"ထို"_s, u"ယင်း"_s, u"အဲဒီ"_s, u"အဲ့ဒီ"_s, u"ဒါ"_s, u"အဲဒါ"_s};
    return words;
}

const QStringList &timeWords()
{
    static const QStringList words{u"မနက်ဖြန်"_s, u"သဘက်ခါ"_s, u"ဒီနေ့"_s, u"မနေ့က"_s, u"ဒီည"_s, u"ဒီမနက်"_s,
                                   u"ဒီညနေ"_s, u"ခုနက"_s, u"နောက်နေ့"_s, u"ဒီအပတ်"_s, u"နောက်အပတ်"_s, u"ဒီလ"_s,
                                   u"နောက်လ"_s};
    return words;
}

// "ကို" is also in particles(), so the code that uses both lists has to choose which reading comes
// first.
const QStringList &honorificTitles()
{
    static const QStringList words{u"ကို"_s, u"မ"_s, u"ဦး"_s, u"ဒေါ်"_s, u"မောင်"_s, u"ဆရာ"_s, u"ဆရာမ"_s,
                                   u"ဆရာတော်"_s, u"ဒေါက်တာ"_s, u"ဗိုလ်"_s, u"စော"_s, u"နန်း"_s, u"ခွန်"_s,
                                   u"စိုင်း"_s, u"ဦးဇင်း"_s};
    return words;
}

const QSet<QString> &stopWords()
{
    static const QSet<QString> words{
        u"the"_s, u"and"_s, u"for"_s, u"with"_s, u"from"_s, u"this"_s, u"that"_s, u"they"_s, u"them"_s,
        u"through"_s, u"about"_s, u"before"_s, u"after"_s, u"into"_s, u"over"_s, u"under"_s, u"been"_s,
        u"have"_s, u"has"_s, u"will"_s, u"would"_s, u"should"_s, u"could"_s, u"their"_s, u"there"_s,
        u"these"_s, u"those"_s, u"when"_s, u"where"_s, u"which"_s, u"while"_s, u"also"_s, u"than"_s,
        u"then"_s, u"today"_s, u"tomorrow"_s, u"yesterday"_s, u"week"_s, u"month"_s, u"year"_s, u"ရန်"_s,
        u"သည်"_s, u"များ"_s, u"ကို"_s, u"နှင့်"_s, u"ဖြစ်"_s, u"ရှိ"_s, u"လုပ်"_s, u"ပါ"_s, u"မည်"_s,
        u"ခဲ့"_s, u"တွင်"_s, u"အတွက်"_s, u"ထံ"_s, u"နေ"_s, u"သော"_s};
    return words;
}

// The text is lower-cased for the lookup, so the entries have to be in lower case: "The" is found
// as "the".
bool isStopWord(const QString &text) { return stopWords().contains(text.toLower()); }

bool isWord(const Token &token) { return token.kind == TokenKind::Latin || token.kind == TokenKind::Burmese; }

// Each word as the token texts it splits into, longest first, so that the longest match wins.
SequenceTable buildTable(const QStringList &words)
{
    SequenceTable table;
    for (const QString &word : words) {
        Sequence sequence;
        for (const Token &token : tokenize(word))
            sequence.append(token.text);
        table.append(sequence);
    }
    // "ဆရာမ" has three tokens and moves ahead of "ဆရာ" with two, although it is listed later. The
    // match functions return the first entry that fits, so they depend on this order.
    std::stable_sort(table.begin(), table.end(),
                     [](const Sequence &a, const Sequence &b) { return a.size() > b.size(); });
    return table;
}

const SequenceTable &endingSeqs()
{
    static const SequenceTable table = buildTable(particles());
    return table;
}

// The words at which a widening to the left stops. They also serve isGrammarOnly as its list of
// grammar words.
const SequenceTable &leftStopSeqs()
{
    static const SequenceTable table = buildTable(particles() + demonstratives() + timeWords());
    return table;
}

const SequenceTable &honorificSeqs()
{
    static const SequenceTable table = buildTable(honorificTitles());
    return table;
}

// Titles are never stripped from the front: "ကို" is a particle and a title.
const SequenceTable &leadingStripSeqs()
{
    static const SequenceTable table = [] {
        QStringList words;
        for (const QString &word : particles() + demonstratives() + timeWords()) {
            if (!honorificTitles().contains(word))
                words.append(word);
        }
        return buildTable(words);
    }();
    return table;
}

// The length of the longest entry that matches tokens from i on, not reaching `end`; 0 when none does.
qsizetype matchForward(const QList<Token> &tokens, qsizetype i, const SequenceTable &table, qsizetype end = -1)
{
    // A negative end stands for the end of the token list.
    const qsizetype limit = end < 0 ? tokens.size() : end;
    for (const Sequence &entry : table) {
        if (i + entry.size() > limit)
            continue;
        bool equal = true;
        for (qsizetype k = 0; k < entry.size() && equal; ++k)
            equal = tokens.at(i + k).text == entry.at(k);
        if (equal)
            return entry.size();
    }
    return 0;
}

// The length of the longest entry whose last token lies just before position i; 0 when none does.
qsizetype matchBackward(const QList<Token> &tokens, qsizetype i, const SequenceTable &table)
{
    for (const Sequence &entry : table) {
        const qsizetype from = i - entry.size();
        if (from < 0)
            continue;
        bool equal = true;
        for (qsizetype k = 0; k < entry.size() && equal; ++k)
            equal = tokens.at(from + k).text == entry.at(k);
        if (equal)
            return entry.size();
    }
    return 0;
}

// Takes the tokens from `from` up to but not including `to`; an empty range gives an empty text.
QString join(const QList<Token> &tokens, qsizetype from, qsizetype to)
{
    QString text;
    for (qsizetype i = from; i < to; ++i)
        text += tokens.at(i).text;
    return text;
}

qsizetype codePointCount(const QString &text) { return text.toUcs4().size(); }

// Digits are not letters in either script, so "2024" and "၂၀၂၄" both give false.
bool hasLetter(const QString &text)
{
    for (const uint c : text.toUcs4()) {
        const bool latin = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
        const bool burmese = c >= 0x1000 && c <= 0x109F && !(c >= 0x1040 && c <= 0x1049);
        if (latin || burmese)
            return true;
    }
    return false;
}

// The number of spaces bounds the number of words: with maxSpaces 1, a term has at most two words
// separated by a single space.
bool looksLikeTerm(const QString &text, int maxSpaces = 1)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !hasLetter(trimmed))
        return false;
    return text.count(QLatin1Char(' ')) <= maxSpaces;
}

// A text starting with an unaccented Latin letter needs a capital: "Bagan" passes and "budget"
// does not. Any other start, such as a Burmese syllable, has no case to go by and needs more than
// two code points.
bool looksLikeProperTerm(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || isStopWord(trimmed) || isGrammarOnly(trimmed))
        return false;
    const QList<uint> points = trimmed.toUcs4();
    const uint first = points.first();
    if (first >= 'A' && first <= 'Z')
        return true;
    if (first >= 'a' && first <= 'z')
        return false;
    return points.size() > 2;
}

} // namespace

// Tells whether a text has no content word. It walks over the words, taking the longest table
// entry at each position and otherwise a single stop word; the first word that is neither ends it
// with false. "with the" gives true, and "the plan" gives false at "plan".
bool isGrammarOnly(const QString &text)
{
    const QString trimmed = text.trimmed();
    QList<Token> words;
    for (const Token &token : tokenize(trimmed)) {
        if (isWord(token))
            words.append(token);
    }
    // A text without any word, such as an empty one or pure punctuation, counts as grammar only.
    // detectTermSubstitution relies on this when one side of the change is empty.
    if (words.isEmpty() || isStopWord(trimmed))
        return true;
    for (qsizetype i = 0; i < words.size();) {
        const qsizetype n = matchForward(words, i, leftStopSeqs());
        if (n > 0) {
            i += n;
            continue;
        }
        if (!isStopWord(words.at(i).text))
            return false;
        ++i;
    }
    return true;
}

// Strips particles from the end and then grammar words from the front, several in a row if need
// be. "Baganကို" becomes "Bagan".
QString trimTermAffixes(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QList<Token> tokens = tokenize(trimmed);
    qsizetype start = 0;
    qsizetype end = tokens.size();
    auto skipSpaces = [&] {
        while (start < end && tokens.at(start).kind == TokenKind::Space)
            ++start;
        while (end > start && tokens.at(end - 1).kind == TokenKind::Space)
            --end;
    };
    skipSpaces();
    for (;;) {
        skipSpaces();
        const qsizetype n = matchBackward(tokens, end, endingSeqs());
        // Stops before the last remaining token would go, so a text that is nothing but a particle
        // is kept as it is. The loop at the front has the same guard.
        if (n == 0 || start >= end - n)
            break;
        end -= n;
    }
    for (;;) {
        // The search is bounded by end, so that tokens already cut off at the back cannot take
        // part in a match.
        const qsizetype n = matchForward(tokens, start, leadingStripSeqs(), end);
        if (n == 0 || start + n >= end)
            break;
        start += n;
        skipSpaces();
    }
    const QString result = join(tokens, start, end).trimmed();
    return result.isEmpty() ? trimmed : result;
}

// Checks that a term is a plain word or name: no symbols, and no punctuation but the full stop and
// the apostrophes.
bool isCleanTerm(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !hasLetter(trimmed))
        return false;
    const QList<Token> tokens = tokenize(trimmed);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens.at(i);
        if (token.kind == TokenKind::Other)
            return false;
        if (token.kind == TokenKind::Punct && token.text != u"."_s && token.text != u"'"_s && token.text != u"’"_s)
            return false;
        // A Burmese token begins with a dependent sign when there was no syllable before it to
        // attach to, which means the term was cut in the middle of a syllable.
        if (token.kind == TokenKind::Burmese && !term_substitution::isSyllableStartCodePoint(token.text.toUcs4().first()))
            return false;
        if (i + 1 < tokens.size()) {
            const TokenKind next = tokens.at(i + 1).kind;
            // The two scripts may appear in one term if something separates them: "Bagan မြို့"
            // passes, "Baganမြို့" does not.
            if ((token.kind == TokenKind::Burmese && next == TokenKind::Latin)
                || (token.kind == TokenKind::Latin && next == TokenKind::Burmese))
                return false;
        }
    }
    return true;
}

// Take "We met Bagen team on Monday" changed to "We met Bagan team on Monday". Four tokens match
// at the start and six at the end, leaving "Bagen" and "Bagan". The spaces on both sides stop the
// widening, the filters pass, and the pair is returned. An edit that changes words in two separate
// places leaves everything between them in the difference, which the filters on length and spaces
// then tend to refuse.
std::optional<TermPair> detectTermSubstitution(const QString &oldText, const QString &newText)
{
    const QString oldTrimmed = oldText.trimmed();
    const QString newTrimmed = newText.trimmed();
    if (oldTrimmed.isEmpty() || newTrimmed.isEmpty() || oldTrimmed == newTrimmed)
        return std::nullopt;
    const QList<Token> a = tokenize(oldTrimmed);
    const QList<Token> b = tokenize(newTrimmed);
    const qsizetype m = a.size();
    const qsizetype n = b.size();

    qsizetype p = 0;
    while (p < m && p < n && a.at(p).text == b.at(p).text)
        ++p;
    qsizetype s = 0;
    // Keeps the common end from overlapping the common start. For "a a" changed to "a a a", all
    // three old tokens are in the prefix, so none may be counted again as suffix.
    const qsizetype maxSuffix = std::min(m, n) - p;
    while (s < maxSuffix && a.at(m - 1 - s).text == b.at(n - 1 - s).text)
        ++s;

    const QString oldDiff = join(a, p, m - s);
    const QString newDiff = join(b, p, n - s);
    // A change of digits or punctuation alone is not a term.
    if (!hasLetter(oldDiff) && !hasLetter(newDiff))
        return std::nullopt;
    // Swapping, adding or dropping particles and stop words is a change of grammar; an empty side
    // passes as grammar here.
    if (isGrammarOnly(oldDiff) && isGrammarOnly(newDiff))
        return std::nullopt;

    // One side is empty after a pure insertion or deletion. These flags guard the index access
    // below, which would otherwise read a token outside the changed part.
    const bool oldRun = p < m - s;
    const bool newRun = p < n - s;
    const bool leftWord = (oldRun && isWord(a.at(p))) || (newRun && isWord(b.at(p)));
    const bool rightWord = (oldRun && isWord(a.at(m - s - 1))) || (newRun && isWord(b.at(n - s - 1)));

    // Widen to whole words: the prefix and suffix are the same in both texts, so what is taken from the old
    // text's tokens is taken from the new text's too.
    if (leftWord) {
        while (p > 0) {
            if (!isWord(a.at(p - 1)))
                break;
            // Titles are tried before the stop words, because "ကို" is both: in front of a name it
            // is taken into the term, and the widening ends there.
            if (const qsizetype h = matchBackward(a, p, honorificSeqs()); h > 0) {
                p -= h;
                break;
            }
            if (matchBackward(a, p, leftStopSeqs()) > 0)
                break;
            --p;
        }
    }
    // Counts the shared tokens taken in after the change. The widening ends at a space or
    // punctuation mark, or where a particle begins, so grammar endings stay outside the term.
    qsizetype j = 0;
    if (rightWord) {
        const qsizetype e = m - s;
        while (e + j < m) {
            if (!isWord(a.at(e + j)) || matchForward(a, e + j, endingSeqs()) > 0)
                break;
            ++j;
        }
    }

    const QString from = trimTermAffixes(join(a, p, m - s + j));
    const QString to = trimTermAffixes(join(b, p, n - s + j));
    // A pure insertion can leave no old term: "met team" changed to "met Bagan team" gives an
    // empty from, so there is nothing to replace elsewhere.
    if (from.isEmpty() || to.isEmpty() || from == to)
        return std::nullopt;
    if (codePointCount(from) > 40 || codePointCount(to) > 40)
        return std::nullopt;
    // The new term has to meet the stricter rules, as it is the one to be used from now on. The
    // old one needs just a letter and may hold one space more.
    if (!looksLikeTerm(to, 1) || !looksLikeTerm(from, 2) || !looksLikeProperTerm(to) || !isCleanTerm(to))
        return std::nullopt;
    // A term that makes up more than half of the new text is refused. "Bagan" in "Bagan team" is 5
    // of 10 code points, exactly half, and still passes. The divisor is not zero, since an empty
    // new text returned at the top.
    if (double(codePointCount(to)) / double(codePointCount(newTrimmed)) > 0.5)
        return std::nullopt;
    return TermPair{from, to};
}

// Counts the places where the term has no letter or digit directly before or after it. "Bagan" is
// found once in "Bagan, Bagans". The comparison is case-sensitive, and a blank term gives 0.
int countWholeTerm(const QString &text, const QString &term)
{
    const QString trimmed = term.trimmed();
    if (trimmed.isEmpty() || text.isEmpty())
        return 0;
    // The term is escaped, so a full stop in it matches a full stop and not any character.
    const QRegularExpression pattern(u"(?<![\\p{L}\\p{N}])"_s + QRegularExpression::escape(trimmed)
                                         + u"(?![\\p{L}\\p{N}])"_s,
                                     QRegularExpression::UseUnicodePropertiesOption);
    int count = 0;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

// Adds up both texts of the note, so a term that occurs once in each counts as two.
int countTermInTranscript(const Note &note, const QString &term)
{
    return countWholeTerm(note.originalText(), term) + countWholeTerm(note.refinedText(), term);
}

} // namespace corvella
