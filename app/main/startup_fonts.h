#pragma once

#include <QString>
#include <QStringList>

class QObject;
class QQuickItem;

namespace corvella {

// The fonts that the screen after the splash laid its text out with, kept in the cache folder from one start to
// the next, so that a start can make their font engines while the splash stands. Making an engine matches its
// font against every font on the system (fontconfig): about half of what building the sign-in screen takes,
// and a good part of the notes screen's. The lists are kept by case ("signed-in", "signed-out"), since each
// leads to a different screen.
class StartupFonts
{
public:
    // The most fonts a list keeps: a screen uses about twenty.
    static constexpr int kMaxFonts = 64;

    // file: the JSON file that holds the lists.
    explicit StartupFonts(QString file);

    // The fonts of the text items under root (QFont::toString(), each once, in the order met), at most
    // kMaxFonts.
    static QStringList fontsUnder(QQuickItem *root);

    // The list kept for the case; empty when there is none or the file cannot be read.
    QStringList load(const QString &key) const;
    // Keeps the list for the case, beside the other cases' lists. False when the file could not be written.
    bool save(const QString &key, const QStringList &fonts) const;

private:
    QString m_file;
};

// Makes the engine of each font on the calling thread (the GUI thread, whose font cache text layout uses), one
// per turn of the event loop so that the splash's frames keep coming. A text that is not a font is skipped.
// Stops when context is destroyed.
void warmFontEngines(const QStringList &fonts, QObject *context);

} // namespace corvella
