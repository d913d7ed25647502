#pragma once

// Whether text is written in Chinese, Japanese or Korean characters: the joining marks of lists and labels follow
// the script of what they join ("，" and "——" beside CJK text, ", " and "—" otherwise).

#include <QString>
#include <QStringList>

namespace zmk {

// Whether the code point is of the CJK class: ideographs (U+4E00–U+9FFF, U+3400–U+4DBF, U+20000–U+2CEAF), CJK
// symbols and punctuation (U+3000–U+303F), hiragana, katakana (U+3040–U+30FF) and Hangul syllables (U+AC00–U+D7AF).
bool isCjkCodePoint(char32_t c);

// More than 30 % of the characters of all the texts are CJK, the digits 0 to 9 not counted at all (spaces,
// punctuation and Latin letters count); false when nothing is left to count.
bool isMostlyCjk(const QStringList &texts);
// The last character (a surrogate pair read as one) is CJK; false for an empty text.
bool endsWithCjk(const QString &text);

} // namespace zmk
