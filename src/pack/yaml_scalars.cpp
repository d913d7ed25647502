/*
 * Decides which value an unquoted YAML scalar stands for, and writes reals so that they read back
 * as reals. plainScalarValue() tries null, boolean, integer, real, infinity and NaN in turn and
 * keeps what matches none as text. The pattern checks run first, so integerValue() and parseReal()
 * get only text of the right shape and do not check it again. No state is kept between calls.
 */
#include "pack/yaml_scalars.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zmk::yaml {

namespace {

bool isDigitOf(char c, int base)
{
    if (c >= '0' && c <= '9')
        return c - '0' < base;
    if (base == 16)
        return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    return false;
}

bool allDigitsOf(std::string_view s, int base)
{
    if (s.empty())
        return false;
    for (const char c : s)
        if (!isDigitOf(c, base))
            return false;
    return true;
}

bool isOneOf(std::string_view s, std::initializer_list<std::string_view> words)
{
    for (const std::string_view w : words)
        if (s == w)
            return true;
    return false;
}

// [-+]? ( "." [0-9]+ | [0-9]+ ( "." [0-9]* )? ) ( [eE] [-+]? [0-9]+ )?
bool isCoreReal(std::string_view s)
{
    // i moves through the text once; the digits lambda steps over a run of digits and returns its
    // length. So ".5", "5." and "1e-3" pass, while ".", "1e" and "1.2.3" fail, the last because i
    // stops at the second dot, before the end.
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (digits() == 0)
            return false;
    } else {
        if (digits() == 0)
            return false;
        if (i < s.size() && s[i] == '.') {
            ++i;
            digits();
        }
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == s.size();
}

// A real of core-real text. The reader of the standard library leaves out-of-range values alone, so
// those are decided here: beyond the largest real infinity, below the smallest zero.
double parseReal(std::string_view s)
{
    // std::from_chars takes no leading "+", so the sign is removed here and applied at the end,
    // which also keeps -0.0 negative.
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error == std::errc::result_out_of_range) {
        // The decimal exponent of the first significant digit tells overflow from underflow.
        long long exponent = 0;
        const size_t e = s.find_first_of("eE");
        const std::string_view mantissa = s.substr(0, e);
        if (e != std::string_view::npos) {
            std::string_view ev = s.substr(e + 1);
            const bool negativeExponent = !ev.empty() && ev.front() == '-';
            if (!ev.empty() && (ev.front() == '-' || ev.front() == '+'))
                ev.remove_prefix(1);
            // Stopping past 1000000000 keeps a long run of exponent digits from overflowing the
            // sum.
            for (const char c : ev) {
                exponent = exponent * 10 + (c - '0');
                if (exponent > 1000000000)
                    break;
            }
            if (negativeExponent)
                exponent = -exponent;
        }
        const size_t dot = mantissa.find('.');
        const std::string_view whole = mantissa.substr(0, dot);
        const size_t firstNonZero = whole.find_first_not_of('0');
        // The mantissa is taken as 0.d times ten to the power of position, d starting at the first
        // significant digit: "123e400" gives 3 + 400 = 403, so infinity; "0.001e-400" gives -2 -
        // 400 = -402, so zero.
        long long position = 0;
        if (firstNonZero != std::string_view::npos) {
            position = (long long)(whole.size() - firstNonZero);
        } else if (dot != std::string_view::npos) {
            const std::string_view fraction = mantissa.substr(dot + 1);
            const size_t nz = fraction.find_first_not_of('0');
            position = nz == std::string_view::npos ? -1000000000LL : -(long long)nz;
        }
        value = position + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

// An integer of the given digits; a real when it does not fit 64 bits.
Json integerValue(std::string_view digits, int base, bool negative)
{
    quint64 magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (error != std::errc::result_out_of_range) {
        if (!negative && magnitude <= quint64(std::numeric_limits<qint64>::max()))
            return Json(qint64(magnitude));
        // The negative range reaches one further: for "-9223372036854775808" the unsigned 0 -
        // magnitude wraps to the bits of the smallest qint64.
        if (negative && magnitude <= quint64(std::numeric_limits<qint64>::max()) + 1)
            return Json(qint64(0 - magnitude));
    }
    // Too large for an integer: decimal digits are parsed again as a real, while octal and
    // hexadecimal ones are added up one by one, where c | 0x20 turns "F" into "f" and so into 15.
    double value = 0;
    if (base == 10)
        value = parseReal(digits);
    else
        for (const char c : digits)
            value = value * base + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    return Json(negative ? -value : value);
}

} // namespace

Json plainScalarValue(std::string_view s)
{
    if (isOneOf(s, {"", "~", "null", "Null", "NULL"}))
        return Json(nullptr);
    if (isOneOf(s, {"true", "True", "TRUE"}))
        return Json(true);
    if (isOneOf(s, {"false", "False", "FALSE"}))
        return Json(false);
    {
        std::string_view digits = s;
        bool negative = false;
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
            negative = digits.front() == '-';
            digits.remove_prefix(1);
        }
        // Integers are tried before reals because isCoreReal() also accepts bare digits. Leading
        // zeros stay decimal: "007" is 7.
        if (allDigitsOf(digits, 10))
            return integerValue(digits, 10, negative);
    }
    // No sign is accepted before these prefixes: "0x1F" is 31, but "-0x1F" falls through to text.
    if (s.size() > 2 && s[0] == '0' && s[1] == 'o' && allDigitsOf(s.substr(2), 8))
        return integerValue(s.substr(2), 8, false);
    if (s.size() > 2 && s[0] == '0' && s[1] == 'x' && allDigitsOf(s.substr(2), 16))
        return integerValue(s.substr(2), 16, false);
    if (isCoreReal(s))
        return Json(parseReal(s));
    if (isOneOf(s, {".inf", ".Inf", ".INF", "+.inf", "+.Inf", "+.INF"}))
        return Json(std::numeric_limits<double>::infinity());
    if (isOneOf(s, {"-.inf", "-.Inf", "-.INF"}))
        return Json(-std::numeric_limits<double>::infinity());
    if (isOneOf(s, {".nan", ".NaN", ".NAN"}))
        return Json(std::numeric_limits<double>::quiet_NaN());
    return Json(std::string(s));
}

std::string realText(double value)
{
    if (std::isnan(value))
        return ".nan";
    if (std::isinf(value))
        return value > 0 ? ".inf" : "-.inf";
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end);
    // std::to_chars writes 1.0 as "1", which would read back as an integer, so it becomes "1.0";
    // "1e+300" gets its ".0" before the exponent.
    if (text.find('.') == std::string::npos) {
        // YAML 1.1 readers take a real only with a "." in its digits.
        const size_t e = text.find('e');
        text.insert(e == std::string::npos ? text.size() : e, ".0");
    }
    return text;
}

} // namespace zmk::yaml
