/*
 * Turns template source into a Program tree by recursive descent over a token list. parseTemplate
 * tokenizes the source and run() starts subparse, which reads text, output and statements;
 * statement methods call subparse again for their bodies, and expressions descend from parseTuple
 * through the precedence levels to parsePrimary. All of them share one cursor, m_i, which moves
 * forward and never back, so a method must leave it on the first token it did not use. Problems
 * end the parse with a TemplateSyntaxError. Both the parser's own recursion (m_depth) and the
 * height of the finished expressions are held to limits.maxNesting.
 */
#include "platform/template/parser.h"

#include "platform/template/builtins.h"

#include <algorithm>

namespace zmk::tpl {

namespace {

// Listed so that these get a "not supported" error; a name in neither this list nor the dispatch
// in parseStatement is reported as unknown.
const QStringList kRefusedStatements = {QStringLiteral("include"), QStringLiteral("import"), QStringLiteral("from"),
                                        QStringLiteral("extends"), QStringLiteral("macro"),  QStringLiteral("call"),
                                        QStringLiteral("do")};

// Both spellings count as constants, in expressions and as forbidden assignment targets. Another
// casing, such as TRUE, is an ordinary name.
const QStringList kConstantNames = {QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("none"),
                                    QStringLiteral("True"), QStringLiteral("False"), QStringLiteral("None")};

// The names that end a statement's body or part, made once rather than at each statement parsed.
const QStringList kIfEnds = {QStringLiteral("elif"), QStringLiteral("else"), QStringLiteral("endif")};
const QStringList kEndIf = {QStringLiteral("endif")};
// Needed for a trailing comma in the target: in "for a, in rows" the word after the comma is a
// name token too, and would otherwise be taken as a second target.
const QStringList kForTargetEnds = {QStringLiteral("in")};
// Lets the iterated list end in a comma: in "for x in 1, 2, if ok" the "if" ends the list instead
// of starting a third item.
const QStringList kForIterEnds = {QStringLiteral("recursive"), QStringLiteral("if")};
const QStringList kForEnds = {QStringLiteral("endfor"), QStringLiteral("else")};
const QStringList kEndFor = {QStringLiteral("endfor")};
const QStringList kEndSet = {QStringLiteral("endset")};
const QStringList kEndWith = {QStringLiteral("endwith")};
const QStringList kEndFilter = {QStringLiteral("endfilter")};

class Parser
{
public:
    // Takes over the tokens but keeps a reference to the settings, which must outlive the parser.
    // The list must hold at least one token, since cur() indexes it unchecked, and End is the
    // token that stops the outermost subparse.
    Parser(std::vector<Token> tokens, const TemplateSettings &settings)
        : m_tokens(std::move(tokens)), m_settings(settings)
    {}

    std::unique_ptr<Program> run()
    {
        auto program = std::make_unique<Program>();
        // Adds up the literal text of the whole template, whichever branch or loop it stands in,
        // so it is not the size of one rendering.
        for (const Token &t : m_tokens)
            if (t.type == Token::Type::Data)
                program->literalSize += t.value.size();
        // With no end names subparse returns at the End token alone, so `end` stays empty and the
        // opener's name and position go unused.
        QString end;
        program->body = subparse({}, end, QString(), Pos{});
        return program;
    }

private:
    // ---- tokens ----

    const Token &cur() const { return m_tokens[m_i]; }
    // Clamped to the last token, so looking ahead from the end gives the last token again.
    const Token &peek() const { return m_tokens[std::min(m_i + 1, m_tokens.size() - 1)]; }
    // Stays put on the last token, so cur() remains valid however often this is called. A loop
    // must therefore stop on a token it tests for, not on the cursor running out.
    void advance()
    {
        if (m_i + 1 < m_tokens.size())
            ++m_i;
    }
    // Whether `text` is the ASCII text `word`; asked several times per token, so kept inline.
    static bool same(QStringView text, const char *word)
    {
        qsizetype i = 0;
        for (; word[i]; ++i)
            if (i >= text.size() || text[i].unicode() != char16_t(word[i]))
                return false;
        // Demands equal length as well as an equal start: "=" does not match the token "==", and
        // "i" does not match "if".
        return i == text.size();
    }
    bool isOp(const char *op) const { return cur().type == Token::Type::Operator && same(cur().text, op); }
    bool isName(const char *name) const { return cur().type == Token::Type::Name && same(cur().text, name); }

    // Words a token for an error message. Delimiters come from the settings, so the message shows
    // the ones this template is written with, and literals are named by kind instead of being
    // quoted.
    QString describe(const Token &t) const
    {
        switch (t.type) {
        case Token::Type::End:
            return QStringLiteral("end of template");
        case Token::Type::VariableEnd:
            return QStringLiteral("'%1'").arg(m_settings.variableEnd);
        case Token::Type::BlockEnd:
            return QStringLiteral("'%1'").arg(m_settings.blockEnd);
        case Token::Type::VariableBegin:
            return QStringLiteral("'%1'").arg(m_settings.variableStart);
        case Token::Type::BlockBegin:
            return QStringLiteral("'%1'").arg(m_settings.blockStart);
        case Token::Type::String:
            return QStringLiteral("a text literal");
        case Token::Type::Integer:
        case Token::Type::Float:
            return QStringLiteral("a number");
        case Token::Type::Data:
            return QStringLiteral("text");
        default:
            return QStringLiteral("'%1'").arg(t.text);
        }
    }

    [[noreturn]] void error(const QString &detail, Pos pos) const
    {
        throw TemplateSyntaxError(QStringLiteral("TemplateSyntaxError: ") + detail + positionSuffix(pos), pos.line,
                                  pos.column);
    }
    // Reports the current token, so it must be called before advancing past the offending one.
    // With the usual delimiters, "{{ (1 }}" gives: unexpected '}}', expected ')'.
    [[noreturn]] void unexpected(const QString &expected = {}) const
    {
        error(QStringLiteral("unexpected %1").arg(describe(cur())) +
                  (expected.isEmpty() ? QString() : QStringLiteral(", expected %1").arg(expected)),
              cur().pos);
    }

    void expectOp(const char *op)
    {
        if (!isOp(op))
            unexpected(QStringLiteral("'%1'").arg(QLatin1String(op)));
        advance();
    }
    QString expectName()
    {
        if (cur().type != Token::Type::Name)
            unexpected(QStringLiteral("a name"));
        // Copied out of the token's view, so the name stored in the tree does not depend on the
        // tokens.
        QString name = cur().text.toString();
        advance();
        return name;
    }
    void expectBlockEnd()
    {
        if (cur().type != Token::Type::BlockEnd)
            unexpected(QStringLiteral("the end of the statement"));
        advance();
    }

    // ---- nesting ----

    struct DepthGuard
    {
        Parser &p;
        DepthGuard(Parser &parser, Pos pos) : p(parser)
        {
            // With a limit of 3 the fourth live guard throws. The destructor does not run for a
            // guard whose constructor threw, so the count stays one too high, which has no effect
            // because nothing in the parser catches the error and goes on.
            if (++p.m_depth > p.m_settings.limits.maxNesting)
                p.tooDeep(pos);
        }
        ~DepthGuard() { --p.m_depth; }
    };
    [[noreturn]] void tooDeep(Pos pos) const
    {
        error(QStringLiteral("the template nests more than %1 levels deep").arg(m_settings.limits.maxNesting), pos);
    }

    // Sets the position but not the height. Nodes with children must go through finish()
    // afterwards; literals and names skip it and keep the height they were built with.
    template<typename T> std::unique_ptr<T> node(Pos pos)
    {
        auto n = std::make_unique<T>();
        n->pos = pos;
        return n;
    }
    // A node's height is its deepest child's plus one; evaluation recurses that deep, so it is bounded.
    template<typename T>
    ExprPtr finish(std::unique_ptr<T> n, std::initializer_list<const Expr *> children, int extra = 0)
    {
        // `extra` carries a height the caller has already worked out, for children that cannot be
        // written as a fixed list. With extra 2 and children of height 1 and 3 the node gets 4.
        // Null children, such as an absent "else", are skipped.
        int h = extra;
        for (const Expr *c : children)
            if (c)
                h = std::max(h, c->height);
        n->height = h + 1;
        // This catches what DepthGuard cannot: a.b.c.d is built by a loop without deeper parser
        // calls, yet each step puts another node on top of the last.
        if (n->height > m_settings.limits.maxNesting)
            tooDeep(n->pos);
        return n;
    }

    // ---- statements ----

    Body subparse(const QStringList &endNames, QString &endFound, const QString &opener, Pos openerPos)
    {
        Body body;
        while (true) {
            const Token &t = cur();
            switch (t.type) {
            case Token::Type::Data: {
                auto out = std::make_unique<OutputStmt>();
                out->pos = t.pos;
                out->text = t.value;
                body.push_back(std::move(out));
                advance();
                break;
            }
            case Token::Type::VariableBegin: {
                auto print = std::make_unique<PrintStmt>();
                print->pos = t.pos;
                advance();
                // A bare comma list is allowed here, so {{ 1, 2 }} prints a list, while an empty
                // {{ }} is an error.
                print->expr = parseTuple(true, {}, false);
                if (cur().type != Token::Type::VariableEnd)
                    unexpected(QStringLiteral("'%1'").arg(m_settings.variableEnd));
                advance();
                body.push_back(std::move(print));
                break;
            }
            case Token::Type::BlockBegin: {
                // Looks past the block opening without consuming it, since parseStatement expects
                // to start on that opening. An end name that does not belong here, such as
                // "endfor" directly inside an "if", goes to parseStatement and fails there as
                // unknown.
                const Token &name = peek();
                if (name.type == Token::Type::Name && endNames.contains(name.text)) {
                    endFound = name.text.toString();
                    // Steps over the block opening and the name only. The rest of the end
                    // statement is the caller's: after "elif" it still has to read a test, after
                    // the others just the block end.
                    advance();
                    advance();
                    return body;
                }
                body.push_back(parseStatement());
                break;
            }
            case Token::Type::End:
                // Reached inside an open statement. The error is placed at the end of the
                // template, and the text names the line where the statement began.
                if (!endNames.isEmpty())
                    error(QStringLiteral("unexpected end of template: the '%1' statement at line %2 is not closed "
                                         "(expected %3)")
                              .arg(opener)
                              .arg(openerPos.line)
                              .arg(quotedList(endNames)),
                          t.pos);
                return body;
            default:
                unexpected();
            }
        }
    }

    static QString quotedList(const QStringList &names)
    {
        QStringList quoted;
        for (const QString &n : names)
            quoted << QStringLiteral("'%1'").arg(n);
        return quoted.join(QStringLiteral(" or "));
    }

    // Starts on the block opening and returns after the whole statement, its body and end
    // statement included.
    StmtPtr parseStatement()
    {
        const Pos pos = cur().pos;
        // Lives until the statement is complete, so statements in its body count as deeper.
        // Expressions inside add to the same count.
        DepthGuard guard(*this, pos);
        advance(); // the block opening
        if (cur().type != Token::Type::Name)
            unexpected(QStringLiteral("a statement name"));
        // A view into the token, still good after advance() because the token list does not change
        // during parsing.
        const QStringView name = cur().text;
        const Pos namePos = cur().pos;
        advance();
        if (name == QLatin1String("if"))
            return parseIf(pos);
        if (name == QLatin1String("for"))
            return parseFor(pos);
        if (name == QLatin1String("set"))
            return parseSet(pos);
        if (name == QLatin1String("with"))
            return parseWith(pos);
        if (name == QLatin1String("filter"))
            return parseFilterBlock(pos);
        if (kRefusedStatements.contains(name))
            error(QStringLiteral("the statement '%1' is not supported").arg(name), namePos);
        error(QStringLiteral("unknown statement '%1'").arg(name), namePos);
    }

    StmtPtr parseIf(Pos pos)
    {
        auto stmt = std::make_unique<IfStmt>();
        stmt->pos = pos;
        // Parsed without a conditional expression, so "if a if b" stops at the second "if" and
        // fails at the block end. Inside parentheses the conditional form is accepted.
        ExprPtr test = parseTuple(false, {}, false);
        expectBlockEnd();
        // Each round stores one test with its body. For if/elif/else the first round ends on
        // "elif" and reads the next test, the second ends on "else", giving two branches plus
        // `otherwise`. The position passed on stays that of the "if", so an unclosed "elif" is
        // reported at the line of the "if".
        while (true) {
            QString end;
            Body body = subparse(kIfEnds, end,
                                 QStringLiteral("if"), pos);
            // `test` is empty after this move. It is filled again before the next round, as only
            // "elif" continues the loop.
            stmt->branches.emplace_back(std::move(test), std::move(body));
            if (end == QLatin1String("elif")) {
                test = parseTuple(false, {}, false);
                expectBlockEnd();
                continue;
            }
            expectBlockEnd();
            if (end == QLatin1String("else")) {
                QString last;
                // Only "endif" is accepted from here, so a second "else" or a late "elif" is an
                // unknown statement.
                stmt->otherwise = subparse(kEndIf, last, QStringLiteral("if"), pos);
                expectBlockEnd();
            }
            return stmt;
        }
    }

    StmtPtr parseFor(Pos pos)
    {
        auto stmt = std::make_unique<ForStmt>();
        stmt->pos = pos;
        // Read as a target and not as an expression; otherwise "x in rows" would be consumed whole
        // as a comparison.
        stmt->target = parseAssignTarget(false, kForTargetEnds);
        if (!isName("in"))
            unexpected(QStringLiteral("'in'"));
        advance();
        // Without the conditional form, so that in "for x in rows if x.ok" the "if" is left over
        // for the loop's filter.
        stmt->iter = parseTuple(false, kForIterEnds, false);
        if (isName("if")) {
            advance();
            // The conditional form is allowed again here, because no further "if" has a meaning of
            // its own in this statement.
            stmt->filter = parseExpression(true);
        }
        if (isName("recursive"))
            error(QStringLiteral("recursive loops are not supported"), cur().pos);
        expectBlockEnd();
        QString end;
        stmt->body = subparse(kForEnds, end, QStringLiteral("for"), pos);
        // Closes either "endfor" or "else", as subparse stopped right after the name.
        expectBlockEnd();
        if (end == QLatin1String("else")) {
            QString last;
            stmt->otherwise = subparse(kEndFor, last, QStringLiteral("for"), pos);
            expectBlockEnd();
        }
        return stmt;
    }

    // Covers two forms told apart by the token after the target: with "=" the value follows in the
    // same statement, without it the body up to "endset" is the value.
    StmtPtr parseSet(Pos pos)
    {
        Target target = parseAssignTarget(true, {});
        if (isOp("=")) {
            advance();
            auto stmt = std::make_unique<SetStmt>();
            stmt->pos = pos;
            stmt->target = std::move(target);
            stmt->value = parseTuple(true, {}, false);
            expectBlockEnd();
            return stmt;
        }
        // Also refuses "set a," with its trailing comma, since the comma alone marks the target as
        // unpacking.
        if (target.unpack)
            error(QStringLiteral("a set block assigns one name"), target.pos);
        auto stmt = std::make_unique<SetBlockStmt>();
        stmt->pos = pos;
        stmt->target = std::move(target);
        // Filters in the block form each need their "|", as in "set a | f".
        if (isOp("|"))
            stmt->filters = parseFilterCalls(false);
        expectBlockEnd();
        QString end;
        stmt->body = subparse(kEndSet, end, QStringLiteral("set"), pos);
        expectBlockEnd();
        return stmt;
    }

    StmtPtr parseWith(Pos pos)
    {
        auto stmt = std::make_unique<WithStmt>();
        stmt->pos = pos;
        // The list may be empty. A trailing comma is not allowed: after "a = 1," parseAssignTarget
        // requires another name.
        while (cur().type != Token::Type::BlockEnd) {
            if (!stmt->assignments.empty())
                expectOp(",");
            Target target = parseAssignTarget(false, {});
            expectOp("=");
            stmt->assignments.emplace_back(std::move(target), parseExpression(true));
        }
        expectBlockEnd();
        QString end;
        stmt->body = subparse(kEndWith, end, QStringLiteral("with"), pos);
        expectBlockEnd();
        return stmt;
    }

    StmtPtr parseFilterBlock(Pos pos)
    {
        auto stmt = std::make_unique<FilterBlockStmt>();
        stmt->pos = pos;
        // The first filter stands directly after the statement's name, without a "|"; later ones
        // need it, as in "filter f | g(1)".
        stmt->filters = parseFilterCalls(true);
        expectBlockEnd();
        QString end;
        stmt->body = subparse(kEndFilter, end, QStringLiteral("filter"), pos);
        expectBlockEnd();
        return stmt;
    }

    // Reads "a", "a, b", "(a, b)" or, if allowed, "a.b". `extraEnd` holds names that end an
    // unparenthesised list after a comma.
    Target parseAssignTarget(bool allowNamespace, const QStringList &extraEnd)
    {
        Target target;
        target.pos = cur().pos;
        // Needs two tokens to decide, because a plain name starts the same way. This form returns
        // at once, so it cannot be part of an unpacking list or stand in parentheses.
        if (allowNamespace && cur().type == Token::Type::Name && peek().type == Token::Type::Operator &&
            same(peek().text, ".")) {
            target.names << expectName();
            advance();
            target.attribute = expectName();
            return target;
        }
        const bool paren = isOp("(");
        if (paren)
            advance();
        while (true) {
            const Pos namePos = cur().pos;
            const QString name = expectName();
            if (kConstantNames.contains(name))
                error(QStringLiteral("cannot assign to '%1'").arg(name), namePos);
            target.names << name;
            if (!isOp(","))
                break;
            advance();
            // Set by the comma, not by the number of names: "a," has one name and still unpacks,
            // while "(a)" is a plain target.
            target.unpack = true;
            // Accepts a trailing comma. In "for a, in rows" the loop stops at "in"; in "set a, =
            // x" it stops because "=" is not a name. Inside parentheses the closing one ends the
            // list, so the extra end names do not apply.
            if ((paren && isOp(")")) || cur().type != Token::Type::Name || (extraEnd.contains(cur().text) && !paren))
                break;
        }
        if (paren)
            expectOp(")");
        return target;
    }

    // With `startInline` the cursor must already be on a filter's name. The flag is cleared after
    // the first round, so from then on only a "|" keeps the loop going.
    std::vector<FilterCall> parseFilterCalls(bool startInline)
    {
        std::vector<FilterCall> calls;
        while (startInline || isOp("|")) {
            if (!startInline)
                advance();
            startInline = false;
            calls.push_back(parseFilterCall());
        }
        return calls;
    }

    FilterCall parseFilterCall()
    {
        FilterCall call;
        call.pos = cur().pos;
        call.name = expectName();
        // Looked up while parsing, so an unknown filter fails the template even if it stands in a
        // branch that would never run. The call keeps the function itself, with no need to search
        // by name later.
        call.fn = builtinFilters().value(call.name, nullptr);
        if (!call.fn)
            error(QStringLiteral("no filter named '%1'").arg(call.name), call.pos);
        call.takesUndefined = call.name == QLatin1String("default") || call.name == QLatin1String("d");
        // Parentheses are optional; without them the arguments stay empty.
        if (isOp("("))
            call.args = parseCallArgs();
        return call;
    }

    // ---- expressions ----

    bool isTupleEnd(const QStringList &extraEnd) const
    {
        const Token &t = cur();
        if (t.type == Token::Type::VariableEnd || t.type == Token::Type::BlockEnd || t.type == Token::Type::End)
            return true;
        if (t.type == Token::Type::Operator && same(t.text, ")"))
            return true;
        return t.type == Token::Type::Name && extraEnd.contains(t.text);
    }

    // Expressions separated by commas form a list (the language's tuple); a single one stays itself.
    ExprPtr parseTuple(bool withCondexpr, const QStringList &extraEnd, bool explicitParens)
    {
        const Pos pos = cur().pos;
        std::vector<ExprPtr> items;
        bool isTuple = false;
        while (true) {
            if (!items.empty()) {
                if (!isOp(","))
                    break;
                advance();
            }
            if (isTupleEnd(extraEnd))
                break;
            items.push_back(withCondexpr ? parseExpression(true) : parseOr());
            // Noted before the comma is consumed, so "1," is already a list when the next round
            // finds the end and breaks.
            if (isOp(","))
                isTuple = true;
        }
        if (!isTuple) {
            if (!items.empty())
                return std::move(items.front());
            if (!explicitParens)
                unexpected(QStringLiteral("an expression"));
        }
        auto list = node<ListExpr>(pos);
        int h = 0;
        // Heights are taken before the items move into the node and passed as `extra`, since their
        // number is known only at run time.
        for (const auto &item : items)
            h = std::max(h, item->height);
        list->items = std::move(items);
        return finish(std::move(list), {}, h);
    }

    ExprPtr parseExpression(bool withCondexpr)
    {
        // Parentheses, brackets, call arguments and map entries come back through here, so each
        // such level inside another counts against the limit.
        DepthGuard guard(*this, cur().pos);
        return withCondexpr ? parseCondexpr() : parseOr();
    }

    ExprPtr parseCondexpr()
    {
        ExprPtr expr = parseOr();
        // Repeats for forms without "else": "a if b if c" becomes (a if b) if c. An "else" part
        // takes the conditionals after it by recursion, so "a if b else c if d else e" is a if b
        // else (c if d else e).
        while (isName("if")) {
            auto cond = node<CondExpr>(cur().pos);
            advance();
            cond->test = parseOr();
            if (isName("else")) {
                advance();
                // A run of "else" parts recurses once per part without passing parseExpression, so
                // it needs its own guard.
                DepthGuard guard(*this, cur().pos);
                cond->otherwise = parseCondexpr();
            }
            cond->then = std::move(expr);
            // Taken after the parts have moved into the node. `otherwise` is null when there was
            // no "else", and finish() skips it.
            const Expr *a = cond->test.get();
            const Expr *b = cond->then.get();
            const Expr *c = cond->otherwise.get();
            expr = finish(std::move(cond), {a, b, c});
        }
        return expr;
    }

    // A left-associative chain: operand (operator operand)*, `opHere` naming the operator at the current token. One
    // node for the whole chain: its height is that of its deepest operand plus one, whatever its length.
    template<typename Operand, typename OpHere> ExprPtr chain(Operand operand, OpHere opHere)
    {
        // A lone operand is returned unwrapped, so passing through all the precedence levels adds
        // nothing to its height.
        ExprPtr first = operand();
        std::optional<BinaryExpr::Op> op = opHere();
        if (!op)
            return first;
        // The node stands at the first operator and each step keeps the position of its own. For 1
        // + 2 - 3, `first` is 1 and `rest` holds + 2 and - 3.
        auto n = node<BinaryExpr>(cur().pos);
        int h = first->height;
        n->first = std::move(first);
        // `opHere` must only look, not advance: the operator is consumed here, after its position
        // is saved.
        while (op) {
            const Pos pos = cur().pos;
            advance();
            ExprPtr right = operand();
            h = std::max(h, right->height);
            n->rest.push_back(BinaryExpr::Step{*op, pos, std::move(right)});
            op = opHere();
        }
        return finish(std::move(n), {}, h);
    }

    // Loosest of the binary levels. Each level's operands come from the next tighter one: and,
    // not, comparisons, + and -, ~, the products, **, and last signs with filters and tests.
    ExprPtr parseOr()
    {
        return chain([this] { return parseAnd(); },
                     [this] { return isName("or") ? std::optional(BinaryExpr::Op::Or) : std::nullopt; });
    }

    ExprPtr parseAnd()
    {
        return chain([this] { return parseNot(); },
                     [this] { return isName("and") ? std::optional(BinaryExpr::Op::And) : std::nullopt; });
    }

    ExprPtr parseNot()
    {
        // Looser than comparison, so "not a == b" negates the whole comparison. It calls itself
        // for "not not a", hence the guard.
        if (isName("not")) {
            const Pos pos = cur().pos;
            DepthGuard guard(*this, pos);
            advance();
            auto n = node<UnaryExpr>(pos);
            n->op = UnaryExpr::Op::Not;
            n->operand = parseNot();
            const Expr *a = n->operand.get();
            return finish(std::move(n), {a});
        }
        return parseCompare();
    }

    // Comparisons in a row share one node: a < b < c gives `first` a and two entries in `rest`,
    // with each operand parsed once.
    ExprPtr parseCompare()
    {
        const Pos pos = cur().pos;
        ExprPtr first = parseMath1();
        std::vector<std::pair<CompareExpr::Op, ExprPtr>> rest;
        while (true) {
            std::optional<CompareExpr::Op> op;
            if (isOp("=="))
                op = CompareExpr::Op::Eq;
            else if (isOp("!="))
                op = CompareExpr::Op::Ne;
            else if (isOp("<"))
                op = CompareExpr::Op::Lt;
            else if (isOp("<="))
                op = CompareExpr::Op::Le;
            else if (isOp(">"))
                op = CompareExpr::Op::Gt;
            else if (isOp(">="))
                op = CompareExpr::Op::Ge;
            else if (isName("in"))
                op = CompareExpr::Op::In;
            else if (isName("not") && peek().type == Token::Type::Name && same(peek().text, "in")) {
                // Steps over "not" here, so that the shared advance() below consumes "in". A "not"
                // without "in" behind it matches nothing and ends the loop.
                op = CompareExpr::Op::NotIn;
                advance();
            }
            if (!op)
                break;
            advance();
            rest.emplace_back(*op, parseMath1());
        }
        if (rest.empty())
            return first;
        auto n = node<CompareExpr>(pos);
        int h = first->height;
        for (const auto &r : rest)
            h = std::max(h, r.second->height);
        n->first = std::move(first);
        n->rest = std::move(rest);
        return finish(std::move(n), {}, h);
    }

    ExprPtr parseMath1()
    {
        return chain([this] { return parseConcat(); },
                     [this]() -> std::optional<BinaryExpr::Op> {
                         if (isOp("+"))
                             return BinaryExpr::Op::Add;
                         if (isOp("-"))
                             return BinaryExpr::Op::Sub;
                         return std::nullopt;
                     });
    }

    // Sits between sums and products: 1 + 2 ~ 3 groups as 1 + (2 ~ 3), and a ~ b * c as a ~ (b *
    // c).
    ExprPtr parseConcat()
    {
        return chain([this] { return parseMath2(); },
                     [this] { return isOp("~") ? std::optional(BinaryExpr::Op::Concat) : std::nullopt; });
    }

    ExprPtr parseMath2()
    {
        return chain([this] { return parsePow(); },
                     [this]() -> std::optional<BinaryExpr::Op> {
                         if (isOp("*"))
                             return BinaryExpr::Op::Mul;
                         if (isOp("/"))
                             return BinaryExpr::Op::Div;
                         if (isOp("//"))
                             return BinaryExpr::Op::FloorDiv;
                         if (isOp("%"))
                             return BinaryExpr::Op::Mod;
                         return std::nullopt;
                     });
    }

    // Its operands carry their own signs and filters: -2 ** 2 has -2 as its base, and in a ** b|f
    // the filter applies to b. Repeated powers go in order into one chain, as with the other
    // operators.
    ExprPtr parsePow()
    {
        return chain([this] { return parseUnary(true); },
                     [this] { return isOp("**") ? std::optional(BinaryExpr::Op::Pow) : std::nullopt; });
    }

    // A sign binds tighter than the filters after it: -x|abs is abs(-x).
    ExprPtr parseUnary(bool withFilter)
    {
        ExprPtr n;
        if (isOp("-") || isOp("+")) {
            const Pos pos = cur().pos;
            DepthGuard guard(*this, pos);
            auto u = node<UnaryExpr>(pos);
            u->op = isOp("-") ? UnaryExpr::Op::Neg : UnaryExpr::Op::Pos;
            advance();
            // Without filters, so they are left for the outermost sign. The operand does take its
            // own ".", "[" and "(", so -a.b negates a.b and the parsePostfix below finds nothing
            // more to do.
            u->operand = parseUnary(false);
            const Expr *a = u->operand.get();
            n = finish(std::move(u), {a});
        } else {
            n = parsePrimary();
        }
        n = parsePostfix(std::move(n));
        if (withFilter)
            n = parseFilterExpr(std::move(n));
        return n;
    }

    ExprPtr parsePrimary()
    {
        // Refers to the first token even after advance(), since the list is not changed.
        const Token &t = cur();
        const Pos pos = t.pos;
        switch (t.type) {
        case Token::Type::Name: {
            // Tested before plain names. Words such as "if" or "else" are not reserved here: where
            // an operand is due they are read as names.
            if (kConstantNames.contains(t.text)) {
                auto lit = node<LiteralExpr>(pos);
                const QString lower = t.text.toString().toLower();
                lit->value = lower == QLatin1String("none") ? Value() : Value(lower == QLatin1String("true"));
                advance();
                return lit;
            }
            auto name = node<NameExpr>(pos);
            name->name = t.text.toString();
            advance();
            return name;
        }
        case Token::Type::String: {
            QString text;
            // Adjacent literals join into one: "a" "b" is the text ab. The loop asks cur() because
            // `t` stays on the first literal.
            while (cur().type == Token::Type::String) {
                text += cur().value;
                advance();
            }
            auto lit = node<LiteralExpr>(pos);
            lit->value = text;
            return lit;
        }
        case Token::Type::Integer: {
            auto lit = node<LiteralExpr>(pos);
            lit->value = t.integer;
            advance();
            return lit;
        }
        case Token::Type::Float: {
            auto lit = node<LiteralExpr>(pos);
            lit->value = t.real;
            advance();
            return lit;
        }
        case Token::Type::Operator:
            if (same(t.text, "(")) {
                advance();
                // The final true lets () mean an empty list. A single item comes back as itself,
                // so plain grouping adds no node.
                ExprPtr inner = parseTuple(true, {}, true);
                expectOp(")");
                return inner;
            }
            if (same(t.text, "["))
                return parseList();
            if (same(t.text, "{"))
                return parseMap();
            break;
        default:
            break;
        }
        unexpected();
    }

    // Items separated by commas up to `close`, a trailing comma allowed; the opening is already read.
    template<typename Item> void commaSeparated(const char *close, Item item)
    {
        bool first = true;
        while (!isOp(close)) {
            if (!first) {
                expectOp(",");
                if (isOp(close))
                    break;
            }
            first = false;
            item();
        }
        expectOp(close);
    }

    ExprPtr parseList()
    {
        auto list = node<ListExpr>(cur().pos);
        advance();
        int h = 0;
        commaSeparated("]", [&] {
            list->items.push_back(parseExpression(true));
            h = std::max(h, list->items.back()->height);
        });
        return finish(std::move(list), {}, h);
    }

    ExprPtr parseMap()
    {
        auto map = node<MapExpr>(cur().pos);
        advance();
        int h = 0;
        commaSeparated("}", [&] {
            // Keys are full expressions. Entries keep their written order, and equal keys are not
            // looked for here.
            ExprPtr key = parseExpression(true);
            expectOp(":");
            ExprPtr value = parseExpression(true);
            h = std::max({h, key->height, value->height});
            map->entries.emplace_back(std::move(key), std::move(value));
        });
        return finish(std::move(map), {}, h);
    }

    // Applies suffixes from left to right, each wrapping what came before: a.b[0](c) is a call on
    // an item of an attribute, three levels above a.
    ExprPtr parsePostfix(ExprPtr n)
    {
        while (true) {
            if (isOp(".") || isOp("["))
                n = parseSubscript(std::move(n));
            else if (isOp("("))
                n = parseCall(std::move(n));
            else
                return n;
        }
    }

    // Filters, tests and calls may alternate: x|f is t|g applies g to the result of the test. A
    // "." or "[" is not read after a filter, so x|f.y is an error while (x|f).y works.
    ExprPtr parseFilterExpr(ExprPtr n)
    {
        while (true) {
            if (isOp("|")) {
                // One node for the whole chain of filters, like the operator chains.
                advance();
                auto f = node<FilterExpr>(cur().pos);
                int h = n->height;
                f->value = std::move(n);
                while (true) {
                    f->filters.push_back(parseFilterCall());
                    // Arguments are evaluated below this node as well, so the tallest of them
                    // counts along with the filtered value.
                    h = std::max(h, f->filters.back().args.height());
                    if (!isOp("|"))
                        break;
                    advance();
                }
                n = finish(std::move(f), {}, h);
            } else if (isName("is")) {
                n = parseTest(std::move(n));
            } else if (isOp("(")) {
                // Calls the result so far: in x|f(1)(2) the first parentheses belong to the
                // filter, the second become a call on what it returned.
                n = parseCall(std::move(n));
            } else {
                return n;
            }
        }
    }

    // Expects the cursor on "." or "[". The bracketed form gives an item when "]" follows the
    // first expression, otherwise a slice.
    ExprPtr parseSubscript(ExprPtr object)
    {
        const Pos pos = cur().pos;
        if (isOp(".")) {
            advance();
            if (cur().type == Token::Type::Name) {
                auto attr = node<AttrExpr>(cur().pos);
                attr->name = cur().text.toString();
                advance();
                const Expr *a = object.get();
                attr->object = std::move(object);
                return finish(std::move(attr), {a});
            }
            // A number after the dot is an index: a.0 builds the same kind of node as a[0].
            if (cur().type == Token::Type::Integer) {
                auto item = node<ItemExpr>(cur().pos);
                auto key = node<LiteralExpr>(cur().pos);
                key->value = cur().integer;
                advance();
                const Expr *a = object.get();
                item->object = std::move(object);
                item->key = std::move(key);
                return finish(std::move(item), {a});
            }
            unexpected(QStringLiteral("a name after '.'"));
        }
        advance(); // "["
        // Stays null when the bracket opens with ":", which later marks the slice as having no
        // start.
        ExprPtr start;
        if (!isOp(":")) {
            start = parseExpression(true);
            if (isOp(",")) {
                error(QStringLiteral("lists as keys are not supported"), cur().pos);
            }
            if (isOp("]")) {
                advance();
                auto item = node<ItemExpr>(pos);
                const Expr *a = object.get();
                const Expr *b = start.get();
                item->object = std::move(object);
                item->key = std::move(start);
                return finish(std::move(item), {a, b});
            }
        }
        // Any of the three parts may be missing: a[1:5:2] fills all of them, a[::2] just the step,
        // and a[:] none. An empty a[] has already failed above for want of an expression.
        auto slice = node<SliceExpr>(pos);
        expectOp(":");
        if (!isOp("]") && !isOp(":"))
            slice->stop = parseExpression(true);
        if (isOp(":")) {
            advance();
            if (!isOp("]"))
                slice->step = parseExpression(true);
        }
        expectOp("]");
        slice->start = std::move(start);
        slice->object = std::move(object);
        // Read through the slice's own members, since `object` and `start` were moved into it just
        // before. Omitted parts are null and left out of the height.
        const std::initializer_list<const Expr *> parts = {slice->object.get(), slice->start.get(), slice->stop.get(),
                                                           slice->step.get()};
        int h = 0;
        for (const Expr *part : parts)
            if (part)
                h = std::max(h, part->height);
        return finish(std::move(slice), {}, h);
    }

    Args parseCallArgs()
    {
        Args args;
        expectOp("(");
        commaSeparated(")", [&] {
            // Checked first to give a clear message, as no expression can start with either
            // operator.
            if (isOp("*") || isOp("**"))
                error(QStringLiteral("unpacking arguments with '*' is not supported"), cur().pos);
            // A name directly followed by "=" is a named argument. In f(a == 1) the second token
            // is "==", so that stays a positional comparison.
            if (cur().type == Token::Type::Name && peek().type == Token::Type::Operator &&
                same(peek().text, "=")) {
                const QString name = cur().text.toString();
                advance();
                advance();
                args.named.emplace_back(name, parseExpression(true));
            } else {
                // Keeps positional arguments in front: f(1, a=2) is accepted, f(a=2, 1) is not. A
                // name given twice is stored twice.
                if (!args.named.empty())
                    error(QStringLiteral("a positional argument follows a named one"), cur().pos);
                args.positional.push_back(parseExpression(true));
            }
        });
        return args;
    }

    ExprPtr parseCall(ExprPtr callee)
    {
        auto call = node<CallExpr>(callee->pos);
        call->args = parseCallArgs();
        const Expr *a = callee.get();
        // Read before `call` is handed over: the order in which arguments are set up is not fixed,
        // so reading it inside the finish() call could find `call` already empty. The raw pointer
        // `a` is taken before its owner moves for the same kind of reason.
        const int argsHeight = call->args.height();
        call->callee = std::move(callee);
        return finish(std::move(call), {a}, argsHeight);
    }

    // Reads "x is t", "x is not t", and a test's arguments either in parentheses or as one bare
    // operand.
    ExprPtr parseTest(ExprPtr value)
    {
        const Pos pos = cur().pos;
        advance(); // "is"
        bool negated = false;
        // Only remembered here; the test is built in its plain form and wrapped in a Not at the
        // end.
        if (isName("not")) {
            negated = true;
            advance();
        }
        auto test = node<TestExpr>(cur().pos);
        test->name = expectName();
        test->fn = builtinTests().value(test->name, nullptr);
        if (!test->fn)
            error(QStringLiteral("no test named '%1'").arg(test->name), test->pos);
        const Token &t = cur();
        if (isOp("(")) {
            // A bare argument must start with a name, literal, "[" or "{". The excluded words
            // continue the surrounding expression, so in "x is t and y" the "and" is not taken as
            // an argument. A sign does not qualify either: "x is t - 1" subtracts from the result.
            test->args = parseCallArgs();
        } else if ((t.type == Token::Type::Name || t.type == Token::Type::String || t.type == Token::Type::Integer ||
                    t.type == Token::Type::Float || isOp("[") || isOp("{")) &&
                   !isName("else") && !isName("or") && !isName("and") && !isName("if")) {
            // Stops "x is a is b", where the second "is" would otherwise be read as a bare
            // argument.
            if (isName("is"))
                error(QStringLiteral("tests cannot be chained with 'is'"), t.pos);
            // One operand with its suffixes, no operators or filters: "x is t y.z + 1" passes y.z
            // and adds 1 to the result.
            test->args.positional.push_back(parsePostfix(parsePrimary()));
        }
        const Expr *a = value.get();
        const int argsHeight = test->args.height();
        test->value = std::move(value);
        ExprPtr result = finish(std::move(test), {a}, argsHeight);
        if (!negated)
            return result;
        // Placed at the "is", while the test itself stands at its name. The wrapper adds one level
        // of height, checked by finish() like the others.
        auto n = node<UnaryExpr>(pos);
        n->op = UnaryExpr::Op::Not;
        const Expr *b = result.get();
        n->operand = std::move(result);
        return finish(std::move(n), {b});
    }

    std::vector<Token> m_tokens;
    // The shared cursor, an index into m_tokens; advance() is the one place that changes it.
    size_t m_i = 0;
    // Number of live DepthGuards, shared by statements and expressions.
    int m_depth = 0;
    const TemplateSettings &m_settings;
};

} // namespace

// The parser is a temporary that lives until run() returns, so `source` and `settings` need to
// stay valid just for this call. On a syntax error the exception passes through and the partly
// built tree is released by its owning pointers.
std::unique_ptr<Program> parseTemplate(const QString &source, const TemplateSettings &settings)
{
    return Parser(tokenize(source, settings), settings).run();
}

} // namespace zmk::tpl
