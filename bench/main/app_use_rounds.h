#pragma once

#include <QString>
#include <QStringList>

namespace corvella::bench {

// What one start of the app is asked to do by the use benchmark, read from its environment.
struct UseScript
{
    QStringList titles;   // the notes opened and closed, each found by its title's last word
    int listedNotes = 0;  // the notes the sidebar counts once they have arrived
    QStringList searches; // the words searched
    int playedNotes = 0;  // the first notes of `titles`, which have a recording, each played `playMs`
    int playMs = 0;
    int rounds = 0;
};

// The app in this process, as its host program starts it, driven through the script's rounds as a person
// would go: each note found in the command palette and opened, then closed with the page's back button; each
// search typed into the palette and its note rows awaited; each recorded note opened and played. After the
// notes have arrived and after each round it prints, on standard output,
//
//     corvella-use startup peak_rss_kib=<KiB>
//     corvella-use round=<n> rss_kib=<KiB> peak_rss_kib=<KiB>
//
// and quits with Ctrl+Q at the end. Returns the process's exit code (non-zero, with the reason on standard
// error, when a step did not happen).
int runAppUse(int argc, char **argv, const UseScript &script);

// The script to and from the environment variable that carries it to the app's process.
QString useScriptText(const UseScript &script);
UseScript useScriptFromText(const QString &text);

} // namespace corvella::bench
