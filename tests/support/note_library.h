#pragma once

// A generated library of one user's notes, as the backend returns their rows, for benchmarks and tests that need
// the sizes a long-time user reaches (100,000 notes) rather than a handful of rows. The same options always give
// the same rows, so two runs measure the same library.
//
// Lengths follow dictated voice notes: the transcript (original_text) is spoken at about 140 words a minute,
// with most notes a minute or two long and a few long ones (a log-normal spread, median 120 words, between 12
// and 3,000); the refined text is a little shorter than the transcript; titles have 3 to 8 words; two notes in
// three have a summary of 25 to 60 words; one note in ten is in Burmese. Notes are a minute apart, the first
// the newest, and four in five are filed in one of the library's folders.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace corvella::test {

struct NoteLibraryOptions
{
    int notes = 100000;
    int folders = 40;
    QString userId = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    // Seconds since the epoch of the newest note.
    qint64 newestSecs = 1'780'000'000;
    quint32 seed = 107;
};

class NoteLibrary
{
public:
    explicit NoteLibrary(NoteLibraryOptions options = {});

    const NoteLibraryOptions &options() const { return m_options; }
    // The ids of the folders notes are filed in.
    QStringList folderIds() const;
    // The id of the i-th note (0 is the newest).
    QString noteId(int i) const;
    // The i-th note's row: id, user_id, title, original_text, refined_text, language, folder_id (absent when
    // unfiled), summary (when it has one), transcription_status, audio_duration_seconds, created_at, updated_at.
    QJsonObject row(int i) const;
    // Rows first .. first + count - 1, clipped to the library.
    QJsonArray rows(int first, int count) const;

    // How many words the i-th note's transcript has (what row(i) writes, without building it).
    int transcriptWords(int i) const;

private:
    NoteLibraryOptions m_options;
};

} // namespace corvella::test
