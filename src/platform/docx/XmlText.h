#pragma once
#include <QString>

namespace docx {

// The text without the characters XML 1.0 cannot carry (controls other than
// tab, line feed and carriage return; lone surrogates; U+FFFE, U+FFFF).
QString withoutForbiddenCharacters(const QString& text);

}  // namespace docx
