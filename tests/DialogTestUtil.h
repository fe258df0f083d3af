// Helpers of the dialog tests: a form started on a settings file in a scratch folder, and the
// settings file read back as lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Form.h"
#include "TestUtil.h"
#include "TextFile.h"
#include "Utf.h"

/// The lines of a settings file as UTF-8 (empty when it cannot be read).
inline std::vector<std::string> SettingsLines(const std::filesystem::path& p) {
  std::vector<std::u16string> lines;
  TextEncoding enc = TextEncoding::Ansi;
  std::vector<std::string> out;
  if (!LoadTextFile(p.u16string(), lines, enc)) return out;
  for (const auto& l : lines) out.push_back(Utf16ToUtf8(l));
  return out;
}

/// Line of the settings file that holds field line k (0..70) of set s (1..20), counted from 0.
inline size_t SettingsIndex(int s, int k) { return static_cast<size_t>(3 + 71 * (s - 1) + k); }

/// Block line of a row field: first line of the field (1 DrawF, 11 Dist, 21 Chamfer, 31 ZusunF,
/// 41 ColIdx, 51 LtpIdx, 61 LineWid) plus row - 1.
inline int FieldLine(int fieldFirst, int row) { return fieldFirst + row - 1; }

/// A form started as the dialog run starts it: settings from dir/tesuri.dat (copied there from
/// the fixture when one is named), a fresh drawing context.
inline void StartForm(TForm1& form, const TempDir& dir, const char* fixture = nullptr) {
  const auto dat = dir.Path() / "tesuri.dat";
  if (fixture != nullptr) {
    std::filesystem::copy_file(std::filesystem::path(TEST_DATA_DIR) / fixture, dat);
  }
  form.ExeDir = dir.Path().u16string() + u"/";
  form.DatFile = dat.u16string();
  form.OpenDatFile();
  form.OKflag = false;
  form.JG = std::make_unique<TJGdata>();
}
