#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace karmo {

// The tokens of a statement text, read from the UTF-8 bytes sent to the engine the way Firebird 3's
// own reader splits them: blanks and comments (-- to the end of the line, /* to the first */)
// between tokens; strings in '' with '' for a quote, alternative strings q'<c>…<c>' (a bracket as
// <c> closes with its pair), hexadecimal strings x'…'; names in "" with "" for a quote; words
// starting with a letter (the engine counts { and } as letters) and going on with letters, digits,
// _ and $; a character set introducer _ with the name after it; numbers (0x… and decimal ones with
// a point and an exponent); every other byte a token of its own. What sits inside a string, a name
// or a comment is never read as a word, and nothing that the engine reads as a word hides inside
// one here: a judgement of a text by its words can rely on them.
//
// One pass, each byte looked at a bounded number of times. A text that cannot be read to its end
// (a string, a name or a comment left open, an alternative string without its end, a NUL byte
// anywhere) stops the reading: complete() is then false.
enum class SqlTokenKind { Word, String, QuotedName, Number, Introducer, Other };

struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::Other;
    qsizetype begin = 0;  // byte offsets into the text, the token's quotes included
    qsizetype end = 0;
};

class SqlTokenReader {
  public:
    explicit SqlTokenReader(QByteArrayView text) : text_(text) {
        // The engine is given the text up to its first NUL byte: whatever came after would be
        // judged here and not run there, or the other way round.
        if (text_.indexOf('\0') >= 0)
            failedAt_ = 0;
    }

    // The next token; nullopt at the end of the text and where it cannot be read on.
    std::optional<SqlToken> next();
    // Whether the text was read to its end (meaningful once next() gave nullopt).
    bool complete() const { return failedAt_ < 0; }
    // Where the part that could not be read begins (the open string or comment); -1 when none.
    qsizetype failedAt() const { return failedAt_; }

    QByteArrayView text(const SqlToken& token) const {
        return text_.sliced(token.begin, token.end - token.begin);
    }
    // Whether `token` is the word `upperCaseWord` (letters compared without case, as the engine
    // compares keywords).
    bool isWord(const SqlToken& token, QByteArrayView upperCaseWord) const;

  private:
    // The engine's classes of the bytes; every byte from 0x80 up is of none (a token of its own).
    static bool isBlank(char c);
    static bool isDigit(char c);
    static bool isLetter(char c);
    static bool isIdent(char c);
    static bool isHex(char c);
    static char upper(char c);

    bool skipBlanks();
    std::optional<SqlToken> fail(qsizetype at);
    qsizetype quotedEnd(qsizetype at) const;
    qsizetype alternativeStringEnd(qsizetype at) const;
    qsizetype hexStringEnd(qsizetype at) const;
    qsizetype hexNumberEnd(qsizetype at) const;
    qsizetype numberEnd(qsizetype at) const;
    qsizetype identEnd(qsizetype at) const;

    QByteArrayView text_;
    qsizetype at_ = 0;
    qsizetype failedAt_ = -1;
};

inline bool SqlTokenReader::isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
inline bool SqlTokenReader::isDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool SqlTokenReader::isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '{' || c == '}';
}
inline bool SqlTokenReader::isIdent(char c) {
    return isLetter(c) || isDigit(c) || c == '_' || c == '$';
}
inline bool SqlTokenReader::isHex(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
inline char SqlTokenReader::upper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

inline bool SqlTokenReader::isWord(const SqlToken& token, QByteArrayView upperCaseWord) const {
    if (token.kind != SqlTokenKind::Word || token.end - token.begin != upperCaseWord.size())
        return false;
    for (qsizetype i = 0; i < upperCaseWord.size(); ++i)
        if (upper(text_[token.begin + i]) != upperCaseWord[i])
            return false;
    return true;
}

inline std::optional<SqlToken> SqlTokenReader::fail(qsizetype at) {
    failedAt_ = at;
    at_ = text_.size();
    return std::nullopt;
}

// Moves past blanks and comments; false at the end of the text or of what can be read.
inline bool SqlTokenReader::skipBlanks() {
    const qsizetype n = text_.size();
    while (at_ < n) {
        const char c = text_[at_];
        if (c == '-' && at_ + 1 < n && text_[at_ + 1] == '-') {
            at_ += 2;
            while (at_ < n && text_[at_] != '\r' && text_[at_] != '\n')
                ++at_;
        } else if (c == '/' && at_ + 1 < n && text_[at_ + 1] == '*') {
            const qsizetype close = text_.indexOf(QByteArrayView("*/"), at_ + 2);
            if (close < 0) {
                fail(at_);
                return false;
            }
            at_ = close + 2;
        } else if (isBlank(c)) {
            ++at_;
        } else {
            return true;
        }
    }
    return false;
}

// The end of the string or name whose quote is at `at` (a doubled quote stays inside); -1 when it
// is not closed.
inline qsizetype SqlTokenReader::quotedEnd(qsizetype at) const {
    const char quote = text_[at];
    const qsizetype n = text_.size();
    for (qsizetype i = at + 1; i < n; ++i) {
        if (text_[i] != quote)
            continue;
        if (i + 1 < n && text_[i + 1] == quote)
            ++i;
        else
            return i + 1;
    }
    return -1;
}

// q'<c>…<c>' at `at`, the engine taking it only with four bytes after the q: its end, or -1 when
// its closing <c>' never comes (the engine then reads a word q and a string; such a text is not
// judged here).
inline qsizetype SqlTokenReader::alternativeStringEnd(qsizetype at) const {
    const qsizetype n = text_.size();
    char close = text_[at + 2];
    switch (close) {
        case '{':
            close = '}';
            break;
        case '(':
            close = ')';
            break;
        case '[':
            close = ']';
            break;
        case '<':
            close = '>';
            break;
        default:
            break;
    }
    for (qsizetype i = at + 3; i + 1 < n; ++i)
        if (text_[i] == close && text_[i + 1] == '\'')
            return i + 2;
    return -1;
}

// x'…' at `at`: an even count of hexadecimal digits closed by a quote, or -1 (then the engine reads
// a word x and a string).
inline qsizetype SqlTokenReader::hexStringEnd(qsizetype at) const {
    qsizetype digits = 0;
    for (qsizetype i = at + 2; i < text_.size(); ++i) {
        if (text_[i] == '\'')
            return digits % 2 == 0 ? i + 1 : -1;
        if (!isHex(text_[i]))
            return -1;
        ++digits;
    }
    return -1;
}

// 0x and up to 16 hexadecimal digits at `at`, or -1 (then the engine reads a decimal 0).
inline qsizetype SqlTokenReader::hexNumberEnd(qsizetype at) const {
    qsizetype i = at + 2;
    while (i < text_.size() && isHex(text_[i])) {
        if (++i - (at + 2) > 16)
            return -1;
    }
    return i;
}

// A decimal number at `at` (digits, one point, an exponent with its sign and digits), or -1 where
// the engine gives up on it and takes its first byte as a token of its own.
inline qsizetype SqlTokenReader::numberEnd(qsizetype at) const {
    bool digit = false, point = false, exponent = false, exponentSign = false, exponentDigit = false;
    qsizetype i = at;
    for (; i < text_.size(); ++i) {
        const char c = text_[i];
        if (exponentDigit && !isDigit(c))
            break;
        if (exponentSign && !isDigit(c))
            return -1;
        if (exponent) {
            if (c == '-' || c == '+')
                exponentSign = true;
            else if (isDigit(c))
                exponentDigit = exponentSign = true;
            else
                return -1;
        } else if (c == '.') {
            if (point)
                return -1;
            point = true;
        } else if (isDigit(c)) {
            digit = true;
        } else if ((c == 'E' || c == 'e') && digit) {
            exponent = true;
        } else {
            break;
        }
    }
    return exponent && !exponentDigit ? -1 : i;
}

inline qsizetype SqlTokenReader::identEnd(qsizetype at) const {
    qsizetype i = at;
    while (i < text_.size() && isIdent(text_[i]))
        ++i;
    return i;
}

inline std::optional<SqlToken> SqlTokenReader::next() {
    if (failedAt_ >= 0 || !skipBlanks())
        return std::nullopt;
    const qsizetype n = text_.size();
    const qsizetype at = at_;
    const char c = text_[at];
    const auto token = [&](SqlTokenKind kind, qsizetype end) {
        at_ = end;
        return SqlToken{kind, at, end};
    };
    if (c == '_')
        return token(SqlTokenKind::Introducer, identEnd(at + 1));
    if (c == '\'' || c == '"') {
        const qsizetype end = quotedEnd(at);
        if (end < 0)
            return fail(at);
        return token(c == '"' ? SqlTokenKind::QuotedName : SqlTokenKind::String, end);
    }
    if ((c == 'x' || c == 'X') && at + 1 < n && text_[at + 1] == '\'') {
        if (const qsizetype end = hexStringEnd(at); end >= 0)
            return token(SqlTokenKind::String, end);
    }
    if ((c == 'q' || c == 'Q') && at + 1 < n && text_[at + 1] == '\'' && at + 4 < n) {
        const qsizetype end = alternativeStringEnd(at);
        if (end < 0)
            return fail(at);
        return token(SqlTokenKind::String, end);
    }
    if (c == '0' && at + 2 < n && (text_[at + 1] == 'x' || text_[at + 1] == 'X') && isHex(text_[at + 2])) {
        if (const qsizetype end = hexNumberEnd(at); end >= 0)
            return token(SqlTokenKind::Number, end);
    }
    if (isDigit(c) || (c == '.' && at + 1 < n && isDigit(text_[at + 1]))) {
        const qsizetype end = numberEnd(at);
        return end >= 0 ? token(SqlTokenKind::Number, end) : token(SqlTokenKind::Other, at + 1);
    }
    if (isLetter(c))
        return token(SqlTokenKind::Word, identEnd(at));
    return token(SqlTokenKind::Other, at + 1);
}

}  // namespace karmo
