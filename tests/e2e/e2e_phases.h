#pragma once

#include <QString>

namespace corvella::e2e {

// Runs one start of the app in this process, as the host program starts it, and does what a person does in
// it: "first" signs in by e-mail code, records a note, sees its words, plays it and finds it by a word;
// "again" checks that the next start is still signed in with that note.
// Both end by quitting with Ctrl+Q. Answers the process's exit code: 0 when every step happened.
int runAppPhase(int argc, char **argv, const QString &phase);

} // namespace corvella::e2e
