// Conversions between the core's UTF-16 texts and Qt's strings; the only place where they meet.
#pragma once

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
