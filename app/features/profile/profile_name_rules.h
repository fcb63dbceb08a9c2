#pragma once

#include <QString>

#include <optional>

namespace corvella {

// The longest display name the page takes.
inline constexpr int kProfileNameMaxLength = 60;

// A name can be saved when something is left of it once trimmed.
bool profileNameCanSave(const QString &text);
// The field differs from the saved name, both trimmed; no saved name counts as empty.
bool profileNameIsDirty(const QString &text, const std::optional<QString> &savedName);

} // namespace corvella
