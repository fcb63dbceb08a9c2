#pragma once

#include <QByteArray>
#include <QString>

namespace corvella::backend {

// What reading an imported document gave: its text and pages, or the status and code of the refusal.
struct DocumentReading {
    int status = 200;
    QString code;
    QString message;
    QString text;
    int pages = 1;
    int totalPages = 1;
    bool truncated = false;
    // "pdf", "docx", "pptx", "xlsx" or "text".
    QString kind;
};

// Reads the text of a document with the stand-in's Debian programs (poppler's pdfinfo and pdftotext, and
// unzip for the Office formats), started with argument lists and a time-out. The bytes are written to a
// randomly named file in workDir, which is removed again before this returns; the name the user gave the file
// is never used. Safe to run on a worker thread.
//   400: empty, truncated or corrupt; 413: above the size limit, or an Office part that unpacks too large;
//   415: another type, or bytes that are not the type claimed; 422: no text.
DocumentReading readDocument(const QByteArray &bytes, const QString &mimeType, const QString &workDir);

// The most bytes of a document the stand-in reads.
inline constexpr qsizetype kMaxDocumentBytes = 20 * 1024 * 1024;
// The pages of a PDF that are read; a longer one is read in part and says so.
inline constexpr int kMaxDocumentPages = 30;

} // namespace corvella::backend
