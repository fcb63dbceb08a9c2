/*
 * Turns a refusal to add a term into text and carries it as an exception. The text is built once,
 * in the constructor, so what() only hands out a pointer to it.
 */
#include "vocabulary_add_error.h"

namespace corvella {

QString vocabularyAddErrorText(VocabularyAddError error)
{
    const char *name = "failed";
    switch (error) {
    case VocabularyAddError::tooLong: name = "tooLong"; break;
    case VocabularyAddError::failed: name = "failed"; break;
    case VocabularyAddError::duplicate: name = "duplicate"; break;
    case VocabularyAddError::capReached: name = "capReached"; break;
    }
    return QStringLiteral("VocabularyAddError.") + QLatin1String(name);
}

// m_error is declared before m_what, so it is already set when toString() reads it here; with the
// two members swapped, the text would be built from an unset value.
VocabularyAddException::VocabularyAddException(VocabularyAddError error)
    : m_error(error)
    , m_what(toString().toStdString())
{
}

QString VocabularyAddException::toString() const
{
    return QStringLiteral("VocabularyAddException(") + vocabularyAddErrorText(m_error) + QLatin1Char(')');
}

const char *VocabularyAddException::what() const noexcept { return m_what.c_str(); }

} // namespace corvella
