#pragma once

#include <QString>

namespace corvella {

// Where dictation stands, and what the overlay shows for it. Three phases carry values; two phases are equal
// when their kinds and carried values are.
struct DictationPhase
{
    enum class Kind { idle, listening, writing, inserted, copied, cancelled, refused, unheard, copyCard };

    Kind kind = Kind::idle;
    // refused and unheard: the message; copyCard: the text that is on the clipboard.
    QString message;
    // unheard: the icon's name.
    QString icon;
    // copyCard: why the text could not be pasted.
    QString why;
    // refused: a Copy button; copyCard: a button to the settings that would allow pasting.
    bool flag = false;

    static DictationPhase idle() { return {}; }
    static DictationPhase of(Kind kind) { return DictationPhase{kind, {}, {}, {}, false}; }
    bool is(Kind other) const { return kind == other; }
    bool operator==(const DictationPhase &) const = default;
};

} // namespace corvella
