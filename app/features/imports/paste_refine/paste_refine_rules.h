#pragma once

#include <QString>

namespace corvella {

// A text note's title: its first line, trimmed, cut to 60 characters with "…" when longer.
QString textNoteTitle(const QString &text);

// Where the text stands against the last save.
enum class TextSaveStatus { none, saving, saved, waitingOnline };

// Whether typing should save: a non-empty trimmed text that differs from the last saved one.
bool textNeedsSave(const QString &text, const QString &lastSaved);

} // namespace corvella

namespace corvella {

struct PastedText
{
    QString text;
    int cursor = 0;
};

// The clipboard's text put over the selection, or at the end when the selection is not a valid range of the
// text; the caret goes after it.
PastedText pasteOverSelection(const QString &text, const QString &pasted, int selectionStart, int selectionEnd);

} // namespace corvella
