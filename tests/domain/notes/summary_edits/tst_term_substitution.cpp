/*
 * Checks the text functions that work out which term a correction replaced, from cutting text into
 * tokens to deciding whether a changed piece is a term at all. The tables mix Latin and Burmese,
 * since Burmese is written without spaces between words and has to be cut by syllable. The helpers
 * tested on their own cover grammar words, term spelling, affix trimming and counting in a
 * transcript. The functions are called directly on strings, or on a note built in memory, so the
 * rows share no state and can run in any order.
 */
#include "domain/notes/summary_edits/term_substitution.h"

#include <QTest>

using namespace corvella;
using namespace Qt::StringLiterals;
using term_substitution::Token;
using term_substitution::TokenKind;

// Lets QTest carry the kinds in a table column; a QList of a declared type is then accepted as
// well.
Q_DECLARE_METATYPE(TokenKind)

namespace {

// Burmese pieces used below, spelled once.
const QString kU = u"ဦး"_s;       // the title "U"
// It is attached straight to the name before it, without a space, so the code under test has to
// find where the name ends.
const QString kWith = u"နဲ့"_s;   // the particle "with"
const QString kYesterday = u"မနေ့က"_s;
const QString kMetPast = u"တွေ့ခဲ့တယ်"_s;

// Puts the token borders into one string, so a failed comparison shows at once where the cut went
// wrong. It works as long as no test text contains "|" itself.
QString joinedTexts(const QList<Token> &tokens)
{
    QStringList texts;
    for (const Token &token : tokens)
        texts << token.text;
    return texts.join(u'|');
}

// Only the two transcript texts are set, because they are what the counting tests vary.
Note noteWithTexts(const QString &original, const QString &refined)
{
    NoteFields fields;
    fields.originalText = original;
    fields.refinedText = refined;
    return Note(fields);
}

} // namespace

// The term a correction replaced: what the vocabulary learns and what may be fixed across the note.
class TestTermSubstitution : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detection_data()
    {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("from"); // empty: no pair
        QTest::addColumn<QString>("to");

        // Only the differing word is reported, without the unchanged words around it.
        QTest::newRow("a misheard name") << u"Meeting with Jon about budget"_s << u"Meeting with John about budget"_s
                                         << u"Jon"_s << u"John"_s;
        QTest::newRow("surrounding spaces only") << u"Meeting with Jon"_s << u"  Meeting with Jon "_s << QString()
                                                 << QString();
        QTest::newRow("punctuation only") << u"Call Jon today."_s << u"Call Jon today!"_s << QString() << QString();
        QTest::newRow("inner spaces only") << u"Call Jon  today"_s << u"Call Jon today"_s << QString() << QString();
        QTest::newRow("a stop-word swap") << u"Review the budget plan"_s << u"Review this budget plan"_s << QString()
                                          << QString();
        // Both particles hang on the same name. Swapping one for the other changes the grammar and
        // not the term, so no pair is expected.
        QTest::newRow("a particle swap") << u"ဒီနေ့ "_s + kU + u"ဘ"_s + kWith << u"ဒီနေ့ "_s + kU + u"ဘကို"_s
                                         << QString() << QString();
        QTest::newRow("a lower-case replacement") << u"Review the budget plan"_s << u"Review the budgets plan"_s
                                                  << QString() << QString();
        // "Annabelle" has 9 letters, so four of them and "Anna" make 36 + 4 = 40. The long
        // sentence keeps the term well under half of the text, so the row with one more letter is
        // refused for its length alone.
        const QString longName = u"Annabelle"_s.repeated(4) + u"Anna"_s; // 40 code points
        const QString sentence = u"We will meet %1 at the office on Monday to talk about the plans for the next quarter"_s;
        QTest::newRow("40 code points") << sentence.arg(u"Anna"_s) << sentence.arg(longName) << u"Anna"_s << longName;
        QTest::newRow("over 40 code points") << sentence.arg(u"Anna"_s) << sentence.arg(longName + u"s"_s) << QString()
                                             << QString();
        // "Johannes" takes 8 of the 11 characters of the new text, although "Jo" was only 2 of 5
        // in the old one. A change that large counts as rewriting and not as a corrected term.
        QTest::newRow("over half the text") << u"Hi Jo"_s << u"Hi Johannes"_s << QString() << QString();
        QTest::newRow("a whole one-word text") << u"Jon"_s << u"John"_s << QString() << QString();
        // Only the second syllable differs, but half a name would be useless as a term, so the
        // unchanged first syllable is part of the pair.
        QTest::newRow("a changed syllable widens to the whole word")
            << u"ဒီနေ့ ကျော်ဇင်"_s + kWith + u" "_s + kMetPast << u"ဒီနေ့ ကျော်ဇော်"_s + kWith + u" "_s + kMetPast
            << u"ကျော်ဇင်"_s << u"ကျော်ဇော်"_s;
        // The single changed syllable grows to the left to take in the title and stops on the
        // right before the particle.
        QTest::newRow("a Burmese name keeps its title, stops at the particle")
            << kYesterday + u" "_s + kU + u"ဘ"_s + kWith + u" "_s + kMetPast
            << kYesterday + u" "_s + kU + u"ဖ"_s + kWith + u" "_s + kMetPast << kU + u"ဘ"_s << kU + u"ဖ"_s;
        // The differing letter is a final consonant. Reporting it alone would split a syllable, so
        // the pair holds the full syllable together with the title.
        QTest::newRow("a changed final consonant under a killer")
            << kU + u"ကန်"_s + kWith + u" "_s + kMetPast << kU + u"ကမ်"_s + kWith + u" "_s + kMetPast
            << kU + u"ကန်"_s << kU + u"ကမ်"_s;
        QTest::newRow("a stacked consonant stays in its syllable")
            << kU + u"သတ္တ"_s + kWith + u" "_s + kMetPast << kU + u"သန္တ"_s + kWith + u" "_s + kMetPast
            << kU + u"သတ္တ"_s << kU + u"သန္တ"_s;
        // With nothing on the old side there is no term that could have been replaced.
        QTest::newRow("blank old text") << u"  "_s << u"John"_s << QString() << QString();
    }

    void detection()
    {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, from);
        QFETCH(QString, to);

        const std::optional<TermPair> pair = detectTermSubstitution(oldText, newText);
        if (from.isEmpty()) {
            // The ternary keeps the message from reading an empty optional; when a pair was found
            // against expectation, it is printed.
            QVERIFY2(!pair, pair ? qPrintable(pair->first + u" -> "_s + pair->second) : "");
            return;
        }
        QVERIFY(pair);
        QCOMPARE(pair->first, from);
        QCOMPARE(pair->second, to);
    }

    void tokenizer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tokens"); // texts joined by "|"
        QTest::addColumn<QList<TokenKind>>("kinds");

        using K = TokenKind;
        // The hyphen between letters stays inside the word, while the comma and the exclamation
        // mark become tokens of their own.
        QTest::newRow("latin, punctuation and spaces")
            << u"Hi, Jon-Paul!"_s << u"Hi|,| |Jon-Paul|!"_s
            << QList<K>{K::Latin, K::Punct, K::Space, K::Latin, K::Punct};
        QTest::newRow("burmese syllables") << kU + u"ဘ"_s + kWith << kU + u"|ဘ|"_s + kWith
                                           << QList<K>{K::Burmese, K::Burmese, K::Burmese};
        QTest::newRow("a killer closes into the syllable") << u"ကန်"_s << u"ကန်"_s << QList<K>{K::Burmese};
        QTest::newRow("a virama and the stacked consonant stay") << u"သတ္တု"_s << u"သတ္တု"_s << QList<K>{K::Burmese};
        QTest::newRow("a joiner joins a word") << u"a\u200Db"_s << u"a\u200Db"_s << QList<K>{K::Latin};
        // With no word before it to attach to, the joiner becomes a token of kind Other.
        QTest::newRow("a joiner after a space stands alone")
            << u" \u200D"_s << u" |\u200D"_s << QList<K>{K::Space, K::Other};
        // Each emoji takes two UTF-16 units, which must stay together. Neighbouring symbols still
        // remain separate tokens, unlike letters or spaces.
        QTest::newRow("symbols outside the BMP never merge") << u"😀😀"_s << u"😀|😀"_s << QList<K>{K::Other, K::Other};
        // Two different space characters in a row merge into one Space token.
        QTest::newRow("no-break and zero-width spaces are spaces")
            << u"a\u00A0\u200Bb"_s << u"a|\u00A0\u200B|b"_s << QList<K>{K::Latin, K::Space, K::Latin};
        // The sign U+00D7 sits among the accented Latin letters in Unicode, so a plain range check
        // would take it for a letter. The digits do count as Latin.
        QTest::newRow("multiplication sign is not latin") << u"2×3"_s << u"2|×|3"_s
                                                          << QList<K>{K::Latin, K::Other, K::Latin};
    }

    void tokenizer()
    {
        QFETCH(QString, text);
        QFETCH(QString, tokens);
        QFETCH(QList<TokenKind>, kinds);

        const QList<Token> result = term_substitution::tokenize(text);
        QCOMPARE(joinedTexts(result), tokens);
        QList<TokenKind> resultKinds;
        for (const Token &token : result)
            resultKinds << token.kind;
        QCOMPARE(resultKinds, kinds);
    }

    // Joining the tokens must give back the exact input, so the tokenizer may neither drop nor
    // normalise a character, whatever the script.
    void tokenizerRoundTripsMixedScripts()
    {
        const QString text = u"Meeting with ဦးဘ နဲ့ Jon — 😀 “budget” ၊ 2026-01-01\tok\u200Dthen ကန္တ ။"_s;
        QString joined;
        for (const Token &token : term_substitution::tokenize(text))
            joined += token.text;
        QCOMPARE(joined, text);
    }

    void grammarOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("grammarOnly");

        // An empty text counts as grammar only, so a caller can treat it like a text without any
        // term.
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("punctuation") << u"..."_s << true;
        QTest::newRow("a stop word in capitals") << u"The"_s << true;
        QTest::newRow("stop words") << u"with the"_s << true;
        QTest::newRow("a Burmese time word") << u"ဒီနေ့"_s << true;
        QTest::newRow("particles") << kWith + u"ကို"_s << true;
        QTest::newRow("a name") << u"Jon"_s << false;
        // One word that is not grammar is enough to turn the answer to false.
        QTest::newRow("a stop word and a name") << u"the Jon"_s << false;
        QTest::newRow("a titled Burmese name") << kU + u"ဘ"_s << false;
    }

    void grammarOnly()
    {
        QFETCH(QString, text);
        QFETCH(bool, grammarOnly);
        QCOMPARE(isGrammarOnly(text), grammarOnly);
    }

    void cleanTerm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("clean");

        QTest::newRow("a name") << u"Jon"_s << true;
        QTest::newRow("an apostrophe") << u"O'Neil"_s << true;
        QTest::newRow("a typographic apostrophe") << u"O’Neil"_s << true;
        QTest::newRow("a hyphen and a dot") << u"Jon-Paul Jr."_s << true;
        QTest::newRow("a titled Burmese name") << kU + u"ဘ"_s << true;
        QTest::newRow("an exclamation mark") << u"Jon!"_s << false;
        QTest::newRow("an emoji") << u"Jon😀"_s << false;
        // Digits are tokens of the Latin kind, so the kind alone does not make a term clean; a
        // letter is needed too.
        QTest::newRow("digits only") << u"123"_s << false;
        // Mixed scripts are refused in either order, which is why the next row turns the two parts
        // around.
        QTest::newRow("burmese then latin") << u"ဘJon"_s << false;
        QTest::newRow("latin then burmese") << u"Jonဘ"_s << false;
        // A medial sign needs a consonant before it, so a text that begins with one is a broken
        // piece of a syllable.
        QTest::newRow("a syllable starting with a medial") << u"ျက"_s << false;
        QTest::newRow("blank") << u"  "_s << false;
    }

    void cleanTerm()
    {
        QFETCH(QString, text);
        QFETCH(bool, clean);
        QCOMPARE(isCleanTerm(text), clean);
    }

    void affixes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");

        QTest::newRow("a trailing particle") << kU + u"ဘ"_s + kWith << kU + u"ဘ"_s;
        // Trimming repeats until the end is no longer a particle, so both go and only the name is
        // left.
        QTest::newRow("trailing particles one after another") << u"ဘ"_s + kWith + u"ကို"_s << u"ဘ"_s;
        QTest::newRow("a leading demonstrative") << u"ဒီဘ"_s << u"ဘ"_s;
        QTest::newRow("a leading time word and a space") << u"ဒီနေ့ ဘ"_s << u"ဘ"_s;
        // The same syllable is removed as a particle at the end, two rows up in this table, but at
        // the front it is a title and part of the name.
        QTest::newRow("a title is never stripped from the front") << u"ကိုဘ"_s << u"ကိုဘ"_s;
        QTest::newRow("a particle alone stays") << kWith << kWith;
        // Both parts could be stripped. The particle goes first, and the demonstrative then stays
        // because trimming must not leave an empty term.
        QTest::newRow("a demonstrative and a particle keep one") << u"ဒီ"_s + kWith << u"ဒီ"_s;
        QTest::newRow("latin text untouched") << u"  Jon "_s << u"Jon"_s;
    }

    void affixes()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(trimTermAffixes(text), trimmed);
    }

    void transcriptCount_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("refined");
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("count");

        // "Jonathan" only begins with the term and "jon" differs in case, which leaves one match.
        QTest::newRow("whole words, case-sensitive") << u"Jon, Jonathan and jon"_s << QString() << u"Jon"_s << 1;
        // One match in the original text and two in the refined text add up to 3.
        QTest::newRow("both texts count") << u"Jon met Ann"_s << u"Jon and Jon"_s << u"Jon"_s << 3;
        // A digit next to the term counts as part of the word, before it as well as after it.
        QTest::newRow("digits touch") << u"Jon2 and 2Jon"_s << QString() << u"Jon"_s << 0;
        // In a regular expression the plus signs would be operators. Here they have to match as
        // written, so neither the lone "C" nor "Cxx" is counted.
        QTest::newRow("metacharacters are literal") << u"C++ and C and Cxx"_s << QString() << u"C++"_s << 1;
        QTest::newRow("the term is trimmed") << u"Jon"_s << QString() << u" Jon "_s << 1;
        // An empty search text would match at any position, so a blank term has to give 0.
        QTest::newRow("a blank term") << u"Jon"_s << QString() << u" "_s << 0;
    }

    void transcriptCount()
    {
        QFETCH(QString, original);
        QFETCH(QString, refined);
        QFETCH(QString, term);
        QFETCH(int, count);
        QCOMPARE(countTermInTranscript(noteWithTexts(original, refined), term), count);
    }
};

QTEST_GUILESS_MAIN(TestTermSubstitution)
#include "tst_term_substitution.moc"
