/*
 * Classifies characters by fixed code point ranges and applies that test to whole lists or to a
 * text's end.
 */
#include "model/cjk_text.h"

#include <QStringView>

namespace zmk {

bool isCjkCodePoint(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x2CEAF) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0x3040 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}

bool isMostlyCjk(const QStringList &texts)
{
    qint64 counted = 0;
    qint64 cjk = 0;
    for (const QString &text : texts) {
        // Decoding to code points counts a surrogate pair as one character.
        for (const char32_t c : QStringView(text).toUcs4()) {
            if (c >= U'0' && c <= U'9')
                continue;
            // Of 10 counted characters, 3 CJK ones give 30 > 30, which is false; 4 give 40 > 30.
            ++counted;
            if (isCjkCodePoint(c))
                ++cjk;
        }
    }
    // cjk / counted > 0.3, without rounding
    return counted > 0 && cjk * 10 > counted * 3;
}

bool endsWithCjk(const QString &text)
{
    if (text.isEmpty())
        return false;
    const qsizetype last = text.size() - 1;
    // A lone surrogate is tested as it stands and lies in none of the ranges.
    if (text.at(last).isLowSurrogate() && last > 0 && text.at(last - 1).isHighSurrogate())
        return isCjkCodePoint(QChar::surrogateToUcs4(text.at(last - 1), text.at(last)));
    return isCjkCodePoint(text.at(last).unicode());
}

} // namespace zmk
