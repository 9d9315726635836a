/*
 * Copies a string, dropping each character XML 1.0 cannot carry and keeping valid surrogate pairs
 * whole.
 */
#include "platform/docx/XmlText.h"

namespace docx {

QString withoutForbiddenCharacters(const QString& text)
{
    QString limpio;
    limpio.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high-low pair is copied and skipped together; any surrogate left over is unpaired and
        // dropped below.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            limpio += c;
            limpio += text.at(++i);
            continue;
        }
        if (c.isSurrogate())
            continue;
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        limpio += c;
    }
    return limpio;
}

}  // namespace docx
