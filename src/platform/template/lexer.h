#pragma once

#include "platform/template/template.h"

#include <QString>
#include <vector>

namespace zmk::tpl {

struct Pos
{
    int line = 1;
    int column = 1;
};

struct Token
{
    enum class Type {
        Data,          // text outside markup, already trimmed by whitespace control
        VariableBegin, // "{{"
        VariableEnd,   // "}}"
        BlockBegin,    // "{%"
        BlockEnd,      // "%}"
        Name,
        String,
        Integer,
        Float,
        Operator, // text holds the operator ("+", "//", "(" …)
        End,
    };
    Type type = Type::End;
    // A name or an operator ("+", "//", "(" …): a view into the source, which outlives the tokens.
    QStringView text;
    // Data, or a text literal decoded.
    QString value;
    qint64 integer = 0;
    double real = 0;
    Pos pos;
};

// Splits a source into tokens, whose names and operators are views into `source`. Comments are dropped here, raw blocks become data, and the whitespace-control
// signs ("-" strips the blanks and line breaks next to the tag, "+" is accepted and changes nothing) are applied.
// Raises TemplateSyntaxError.
std::vector<Token> tokenize(const QString &source, const TemplateSettings &settings);

// The digit a character stands for in bases up to 36 (0-9, then a-z or A-Z); 99 for any other character.
int digitValue(QChar c);

// " (line L, column C)", the position suffix of error messages.
QString positionSuffix(Pos pos);

} // namespace zmk::tpl
