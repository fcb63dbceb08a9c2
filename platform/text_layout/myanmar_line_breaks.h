#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace corvella {

// Where a line may break in Burmese text, which has no spaces between words: only between syllables.
//
// Qt 6.4 lays Myanmar script out with a tailoring of its own that allows a break before every cluster it
// shapes, so that "တယ်" and "သည်" split before their closing consonant. Qt has no hook for a line breaker
// of the app's choosing and does not use ICU's, and no character inserted into the text removes a break it
// allows; so the app corrects the break opportunities Qt computes for every layout in the process
// (qt_line_break_tailoring.cpp). Between two Burmese code points a break is allowed exactly before a code
// point that starts a syllable: a consonant, an independent vowel or a sign that stands alone, unless it
// sits under a virama or is closed by an asat or a virama (it then ends the syllable before it). A digit
// that follows a digit continues its number. A line never breaks next to a no-break space or a word joiner,
// which Qt's tailoring ignores. Breaks next to other characters stay as Qt decides.

// Whether a line may break before text[pos], judged when text[pos] and text[pos - 1] are Burmese (U+1000
// to U+109F) or either of them is a no-break space or a word joiner; nothing otherwise.
std::optional<bool> myanmarLineBreakBefore(QStringView text, qsizetype pos);

// Whether the correction is in force in this process: a Burmese word laid out in a line too narrow for it
// breaks only between its syllables. False where the platform's loader did not route Qt's calls to it.
bool syllableLineBreaksActive();

} // namespace corvella
