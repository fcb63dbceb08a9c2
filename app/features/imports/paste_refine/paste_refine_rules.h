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
