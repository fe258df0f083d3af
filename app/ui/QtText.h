// Conversions between the core's UTF-16 texts and Qt's strings, and the showing of a text in an
// edit box; the only place where they meet.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

/// The QString of a UTF-16 text.
inline QString ToQ(const std::u16string& s) { return QString::fromStdU16String(s); }

/// The UTF-16 text of a QString.
inline std::u16string FromQ(const QString& s) { return s.toStdU16String(); }

/// The QStringList of a list of UTF-16 texts, in order.
inline QStringList ToQList(const std::vector<std::u16string>& items) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& s : items) out.append(ToQ(s));
  return out;
}

/// Shows s in edit with its start in view, as a native edit box does (setText alone leaves the
/// cursor at the end, which scrolls a long number to its last digits).
inline void ShowText(QLineEdit* edit, const std::u16string& s) {
  edit->setText(ToQ(s));
  edit->setCursorPosition(0);
}
