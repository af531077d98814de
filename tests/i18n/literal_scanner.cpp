#include "literal_scanner.h"

#include <QSet>

namespace literalscan {

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Ident, String, Punct, Other };

struct Token
{
    Kind kind = Kind::Other;
    QString text; // identifier, punctuation or the decoded literal
    int line = 0;
    bool literal = true; // false for a QML template with ${…} parts
};

// A small lexer that knows just enough of C++ and JavaScript to skip
// comments, character literals and numbers, and to decode string literals.
class Lexer
{
public:
    Lexer(const QString &source, Language language) : m_s(source), m_lang(language) {}

    QList<Token> run()
    {
        QList<Token> tokens;
        while (m_i < m_s.size()) {
            const QChar c = m_s[m_i];
            if (c.isSpace()) {
                advance();
            } else if (c == u'/' && peek(1) == u'/') {
                while (m_i < m_s.size() && m_s[m_i] != u'\n')
                    advance();
            } else if (c == u'/' && peek(1) == u'*') {
                advance(2);
                while (m_i < m_s.size() && !(m_s[m_i] == u'*' && peek(1) == u'/'))
                    advance();
                advance(2);
            } else if (isIdentStart(c)) {
                lexIdentifier(tokens);
            } else if (c.isDigit()) {
                lexNumber();
            } else if (c == u'"' || (c == u'\'' && m_lang == Language::Qml)) {
                const int line = m_line;
                advance();
                bool literal = true;
                tokens.append({Kind::String, readQuoted(c, &literal), line, literal});
                skipSuffix();
            } else if (c == u'`' && m_lang == Language::Qml) {
                const int line = m_line;
                advance();
                bool literal = true;
                tokens.append({Kind::String, readQuoted(c, &literal), line, literal});
            } else if (c == u'\'') {
                // A C++ character literal such as '"' must not open a string.
                advance();
                bool literal = true;
                readQuoted(c, &literal);
                tokens.append({Kind::Other, QString(), m_line, false});
            } else if ((c == u'-' && peek(1) == u'>') || (c == u':' && peek(1) == u':')) {
                tokens.append({Kind::Punct, m_s.mid(m_i, 2), m_line, false});
                advance(2);
            } else {
                tokens.append({Kind::Punct, QString(c), m_line, false});
                advance();
            }
        }
        return tokens;
    }

private:
    QChar peek(qsizetype k) const { return m_i + k < m_s.size() ? m_s[m_i + k] : QChar(); }

    void advance(qsizetype n = 1)
    {
        for (; n > 0 && m_i < m_s.size(); --n) {
            if (m_s[m_i] == u'\n')
                ++m_line;
            ++m_i;
        }
    }

    bool isIdentStart(QChar c) const
    {
        return c.isLetter() || c == u'_' || (c == u'$' && m_lang == Language::Qml);
    }
    bool isIdentPart(QChar c) const { return isIdentStart(c) || c.isDigit(); }

    void lexIdentifier(QList<Token> &tokens)
    {
        const int line = m_line;
        const qsizetype start = m_i;
        while (m_i < m_s.size() && isIdentPart(m_s[m_i]))
            advance();
        const QString id = m_s.mid(start, m_i - start);
        if (m_lang == Language::Cpp && peek(0) == u'"') {
            static const QSet<QString> prefixes = {u"u8"_s, u"u"_s, u"U"_s, u"L"_s};
            static const QSet<QString> rawPrefixes = {u"R"_s, u"u8R"_s, u"uR"_s, u"UR"_s, u"LR"_s};
            if (prefixes.contains(id)) {
                advance();
                bool literal = true;
                tokens.append({Kind::String, readQuoted(u'"', &literal), line, literal});
                skipSuffix();
                return;
            }
            if (rawPrefixes.contains(id)) {
                advance();
                tokens.append({Kind::String, readRaw(), line, true});
                skipSuffix();
                return;
            }
        }
        tokens.append({Kind::Ident, id, line, false});
    }

    // Numbers, with C++ digit separators (1'000) and exponents.
    void lexNumber()
    {
        while (m_i < m_s.size()) {
            const QChar c = m_s[m_i];
            if (c.isLetterOrNumber() || c == u'_' || c == u'.')
                advance();
            else if (c == u'\'' && m_lang == Language::Cpp && peek(1).isLetterOrNumber())
                advance();
            else
                break;
        }
    }

    // A user-defined literal suffix such as _s or _L1.
    void skipSuffix()
    {
        if (m_lang != Language::Cpp)
            return;
        while (m_i < m_s.size() && isIdentPart(m_s[m_i]))
            advance();
    }

    void appendCodePoint(QString &out, char32_t cp) { out += QString::fromUcs4(&cp, 1); }

    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    // Reads a hex number of at most `maxDigits` digits; false when none.
    bool readHex(int maxDigits, char32_t *value)
    {
        char32_t v = 0;
        int n = 0;
        while (n < maxDigits && m_i < m_s.size() && hexValue(m_s[m_i]) >= 0) {
            v = v * 16 + char32_t(hexValue(m_s[m_i]));
            advance();
            ++n;
        }
        *value = v;
        return n > 0;
    }

    // The body of a quoted literal after its opening quote, escapes decoded.
    // Ordinary strings end at a line end when unterminated.
    QString readQuoted(QChar quote, bool *literal)
    {
        QString out;
        while (m_i < m_s.size()) {
            const QChar c = m_s[m_i];
            if (c == quote) {
                advance();
                return out;
            }
            if (c == u'\n' && quote != u'`')
                return out;
            if (quote == u'`' && c == u'$' && peek(1) == u'{')
                *literal = false;
            if (c != u'\\') {
                out += c;
                advance();
                continue;
            }
            advance();
            if (m_i >= m_s.size())
                break;
            const QChar e = m_s[m_i];
            advance();
            char32_t cp = 0;
            switch (e.unicode()) {
            case 'n':
                out += u'\n';
                break;
            case 't':
                out += u'\t';
                break;
            case 'r':
                out += u'\r';
                break;
            case 'a':
                out += u'\a';
                break;
            case 'b':
                out += u'\b';
                break;
            case 'f':
                out += u'\f';
                break;
            case 'v':
                out += u'\v';
                break;
            case '\n':
                break; // line continuation
            case 'x':
                if (readHex(m_lang == Language::Qml ? 2 : 8, &cp))
                    appendCodePoint(out, cp);
                break;
            case 'u':
                if (m_lang == Language::Qml && peek(0) == u'{') {
                    advance();
                    readHex(6, &cp);
                    if (peek(0) == u'}')
                        advance();
                    appendCodePoint(out, cp);
                } else if (readHex(4, &cp)) {
                    appendCodePoint(out, cp);
                }
                break;
            case 'U':
                if (m_lang == Language::Cpp && readHex(8, &cp))
                    appendCodePoint(out, cp);
                else
                    out += e;
                break;
            default:
                if (e >= u'0' && e <= u'7') {
                    // Octal escape: up to three digits in all.
                    cp = e.unicode() - '0';
                    for (int n = 1; n < 3 && peek(0) >= u'0' && peek(0) <= u'7'; ++n) {
                        cp = cp * 8 + (peek(0).unicode() - '0');
                        advance();
                    }
                    appendCodePoint(out, cp);
                } else {
                    out += e; // \" \' \\ \? and anything unknown
                }
            }
        }
        return out;
    }

    // C++ raw string after R": delimiter ( body ) delimiter "
    QString readRaw()
    {
        const qsizetype open = m_s.indexOf(u'(', m_i);
        if (open < 0) {
            advance(m_s.size() - m_i);
            return {};
        }
        const QString close = u')' + m_s.mid(m_i, open - m_i) + u'"';
        advance(open + 1 - m_i);
        qsizetype end = m_s.indexOf(close, m_i);
        if (end < 0)
            end = m_s.size();
        const QString body = m_s.mid(m_i, end - m_i);
        advance(end + close.size() - m_i);
        return body;
    }

    const QString &m_s;
    Language m_lang;
    qsizetype m_i = 0;
    int m_line = 1;
};

bool isPunct(const QList<Token> &tokens, qsizetype k, QStringView text)
{
    return k >= 0 && k < tokens.size() && tokens[k].kind == Kind::Punct && tokens[k].text == text;
}

bool isIdent(const QList<Token> &tokens, qsizetype k, QStringView text)
{
    return k >= 0 && k < tokens.size() && tokens[k].kind == Kind::Ident && tokens[k].text == text;
}

bool isLiteral(const QList<Token> &tokens, qsizetype k)
{
    return k >= 0 && k < tokens.size() && tokens[k].kind == Kind::String && tokens[k].literal;
}

// Adjacent literals, each possibly wrapped as QStringLiteral("…"),
// QLatin1String("…"), QString("…") or QString::fromUtf8("…"). On success
// `k` is the index after the argument.
bool readCppLiteral(const QList<Token> &tokens, qsizetype &k, QString &value)
{
    static const QSet<QString> wrappers = {u"QStringLiteral"_s, u"QLatin1String"_s, u"QLatin1StringView"_s,
                                           u"QString"_s};
    static const QSet<QString> factories = {u"fromUtf8"_s, u"fromLatin1"_s};
    bool any = false;
    while (k < tokens.size()) {
        if (isLiteral(tokens, k)) {
            value += tokens[k].text;
            ++k;
            any = true;
            continue;
        }
        if (k < tokens.size() && tokens[k].kind == Kind::Ident && wrappers.contains(tokens[k].text)) {
            qsizetype j = k + 1;
            if (tokens[k].text == u"QString" && isPunct(tokens, j, u"::") && j + 1 < tokens.size() &&
                factories.contains(tokens[j + 1].text))
                j += 2;
            if (!isPunct(tokens, j, u"("))
                return false;
            ++j;
            QString inner;
            if (!readCppLiteral(tokens, j, inner) || !isPunct(tokens, j, u")"))
                return false;
            value += inner;
            k = j + 1;
            any = true;
            continue;
        }
        break;
    }
    return any;
}

// Literals joined by +.
bool readQmlLiteral(const QList<Token> &tokens, qsizetype &k, QString &value)
{
    if (!isLiteral(tokens, k))
        return false;
    value += tokens[k].text;
    ++k;
    while (isPunct(tokens, k, u"+") && isLiteral(tokens, k + 1)) {
        value += tokens[k + 1].text;
        k += 2;
    }
    return true;
}

QString lookupOf(const QString &name)
{
    return (name == u"tKey" || name == u"key") ? u"t"_s : name;
}

} // namespace

QList<Found> scan(const QString &source, Language language)
{
    const QList<Token> tokens = Lexer(source, language).run();
    QList<Found> found;
    if (language == Language::Cpp) {
        static const QSet<QString> names = {u"t"_s, u"rt"_s, u"at"_s, u"tKey"_s};
        for (qsizetype k = 0; k < tokens.size(); ++k) {
            if (tokens[k].kind != Kind::Ident || !names.contains(tokens[k].text))
                continue;
            if (isPunct(tokens, k - 1, u".") || isPunct(tokens, k - 1, u"->") ||
                !isPunct(tokens, k + 1, u"("))
                continue;
            qsizetype j = k + 2;
            QString value;
            if (readCppLiteral(tokens, j, value) && isPunct(tokens, j, u")"))
                found.append({lookupOf(tokens[k].text), value, tokens[k].line});
        }
    } else {
        static const QSet<QString> names = {u"t"_s, u"rt"_s, u"at"_s, u"key"_s};
        for (qsizetype k = 0; k + 3 < tokens.size(); ++k) {
            if (!isIdent(tokens, k, u"Tr") || isPunct(tokens, k - 1, u".") || !isPunct(tokens, k + 1, u".") ||
                tokens[k + 2].kind != Kind::Ident || !names.contains(tokens[k + 2].text) ||
                !isPunct(tokens, k + 3, u"("))
                continue;
            qsizetype j = k + 4;
            QString value;
            if (readQmlLiteral(tokens, j, value) && isPunct(tokens, j, u")"))
                found.append({lookupOf(tokens[k + 2].text), value, tokens[k + 2].line});
        }
    }
    return found;
}

} // namespace literalscan
