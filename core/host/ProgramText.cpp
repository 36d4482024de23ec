/*
 * Converts between code page 1252 byte strings and QString, going through UTF-8 in both directions
 * with Cp1252ToUtf8 and Utf8ToCp1252.
 */
#include "core/host/ProgramText.h"

#include "core/base/CodePage1252.h"

namespace ombrix {

QString FromProgramText(std::string_view text) {
    const std::string utf8 = Cp1252ToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToProgramText(const QString& text, QString* dropped) {
    const QByteArray utf8 = text.toUtf8();
    std::string left;
    // The collector for dropped characters is handed over only when the caller asked for them.
    std::string result =
        Utf8ToCp1252(std::string_view(utf8.constData(), utf8.size()), dropped ? &left : nullptr);
    if (dropped) *dropped = QString::fromUtf8(left.data(), static_cast<qsizetype>(left.size()));
    return result;
}

} // namespace ombrix
