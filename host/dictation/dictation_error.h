#pragma once

#include <QString>

#include <stdexcept>

namespace corvella {

// A failure of dictation's own, named by domain and code the way the rest of the host reports them.
class DictationError : public std::runtime_error
{
public:
    static inline const QString domain = QStringLiteral("Dictation");
    // No input device, or one that reports no usable format.
    static constexpr int noMicrophoneInput = 1;
    // An input that exists but would not open.
    static constexpr int microphoneWouldNotOpen = 2;

    DictationError(int code, const QString &description);
    ~DictationError() override;

    int code() const { return m_code; }
    QString description() const { return QString::fromUtf8(what()); }

private:
    int m_code;
};

} // namespace corvella
