#pragma once

#include "domain/notes/models/note.h"
#include "features/search/models/device_matches.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace corvella {

struct TermHint;

// Which byte values occur in a text: a text lacking one of a term's bytes lacks the term, and a term of one byte
// (an ASCII character) is in a text exactly when its byte is, which is then answered without reading the text.
struct ByteSet
{
    std::array<quint64, 4> words{};

    void add(const QByteArray &bytes);
    void fill() { words.fill(~quint64(0)); }
    bool holdsAll(const ByteSet &other) const
    {
        return (words[0] & other.words[0]) == other.words[0] && (words[1] & other.words[1]) == other.words[1]
               && (words[2] & other.words[2]) == other.words[2] && (words[3] & other.words[3]) == other.words[3];
    }
};

// A search term ready to be looked for in many fields.
struct SearchTerm
{
    QString text;
    QByteArray utf8;
    // No lone surrogate: then the term is in a text exactly when its UTF-8 bytes are in the text's.
    bool wholeCharacters = true;
    // The bytes of its UTF-8 form; none for a term that is not whole characters, which is read for in full.
    ByteSet bytes;
    // The byte pairs of its UTF-8 form that a note may lack, as bits of a PairSet (none for a term of one byte):
    // all of them, but for a term typed on from an earlier one, those that are not pairs of the earlier term.
    QList<quint16> pairBits;

    // The terms, with the hints of a query typed on from an earlier one (see TermHint), or none.
    static QList<SearchTerm> listFrom(const QStringList &terms, const QList<TermHint> &hints = {});
};

// One lower-cased field of a note, kept as UTF-8, which the byte search of the C library goes through far quicker
// than a search over UTF-16. A text with a lone surrogate has no exact UTF-8 form and is kept as it is.
struct SearchableField
{
    QByteArray utf8;
    QString text; // only for a text with a lone surrogate
    ByteSet bytes; // of `utf8`; every byte for a text kept as it is

    static SearchableField from(const QString &lowered);
    // Whether the lower-cased field holds the term, exactly as QString::contains would answer.
    bool contains(const SearchTerm &term) const;
    // Where the term first occurs at or after the byte offset `from` (no earlier than its first occurrence), or
    // -1 when the field does not hold it; 0 for any hit in a field or of a term without a UTF-8 form, and
    // `from` itself for a hit of a term of one byte, which is not looked for.
    qint32 firstFrom(const SearchTerm &term, qint32 from) const;
};

// Which pairs of adjacent bytes occur in a note's lower-cased fields, hashed into 4,096 bits. A term with a pair
// the set lacks is in none of the fields, which is answered without reading them: most notes lack a given rare
// word, and reading every field to the end is what makes such a word slow to look for.
struct PairSet
{
    static constexpr int kBits = 4096;
    std::array<quint64, kBits / 64> words{};

    static quint16 bitOf(uchar first, uchar second);
    void addPairsOf(const QByteArray &utf8);
    void fill() { words.fill(~quint64(0)); }
    bool mayHold(const SearchTerm &term) const;
};

// A note with its four searched fields lower-cased once, so that each query only searches them.
struct SearchableNote
{
    Note note;
    SearchableField title;
    SearchableField summary; // empty when the note has none
    SearchableField refinedText;
    SearchableField originalText;
    PairSet pairs;

    static SearchableNote from(const Note &note);
    // This copy, for a newer version of the same note: the lower-cased fields are kept when its texts are the
    // same, so that a changed list lower-cases only the notes that changed.
    SearchableNote updatedTo(const Note &newer) const;
};

// What is known of a term of a query typed on from an earlier one, whose terms' places in each note it matched
// were noted (four a term: title, summary, refined text, original text; -1 where the term is not, else a byte
// offset at or before its first occurrence): which earlier term lies inside this one (-1: none) and at which
// byte of it. The term is then in no field that lacks the earlier one, and not before the earlier one's place
// less that offset.
struct TermHint
{
    qsizetype earlier = -1;
    qint32 shift = 0;
    qint32 earlierBytes = 0; // the earlier term's UTF-8 length
    // The earlier term is this very term: a note's places for it are those the earlier query noted.
    bool same = false;
};

// The points of the note for the terms (3 for the title, 2 for the summary, 1 for the refined or original
// text, added up over the terms, a repeated term counted again); none when a term occurs in no field. Each field
// is read only where the hints (one a term, or none) leave the term possible and from where they say, a term the
// earlier query had too is not read again, and the places of the terms are noted in `found` (four a term, as
// TermHint reads them) for a later query. With hints, the note is one the earlier query matched and `terms` were
// made from the same hints.
std::optional<int> searchScoreBounded(const SearchableNote &note, const QList<SearchTerm> &terms,
                                      const QList<TermHint> &hints, const qint32 *earlier, qint32 *found);

// The scored notes best first (higher points, then the later updated_at), cut to DeviceMatches::kMaxNotes.
DeviceMatches rankScored(QList<std::pair<int, const Note *>> scored);

} // namespace corvella
