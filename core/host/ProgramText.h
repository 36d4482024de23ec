#pragma once
// The program's 8-bit texts (code page 1252) as Qt texts and back: the one
// crossing between the model's texts and what the windows show or take in.

#include <QString>

#include <string>
#include <string_view>

namespace ombrix {

QString FromProgramText(std::string_view text);

// The characters that code page 1252 cannot hold are left out; with `dropped`
// given, it receives each of them once.
std::string ToProgramText(const QString& text, QString* dropped = nullptr);

} // namespace ombrix
