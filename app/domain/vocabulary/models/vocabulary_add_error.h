#pragma once

#include <QString>

#include <exception>
#include <string>

namespace corvella {

// Why adding a term to the vocabulary was refused.
enum class VocabularyAddError {
    tooLong, // the trimmed term is over 120 UTF-16 units
    failed, // not saved: nobody is signed in
    duplicate, // the backend already holds the term
    capReached, // the backend's vocabulary is full
};

// "VocabularyAddError.duplicate": the form the log and the tests read.
QString vocabularyAddErrorText(VocabularyAddError error);

class VocabularyAddException : public std::exception
{
public:
    explicit VocabularyAddException(VocabularyAddError error);

    VocabularyAddError error() const { return m_error; }
    // "VocabularyAddException(VocabularyAddError.duplicate)".
    QString toString() const;
    const char *what() const noexcept override;

private:
    VocabularyAddError m_error;
    std::string m_what;
};

} // namespace corvella
