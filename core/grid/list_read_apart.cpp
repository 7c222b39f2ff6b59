#include "core/grid/list_read_apart.h"

#include <QHash>
#include <QSet>
#include <utility>
#include <vector>

#include "core/grid/keyset_reader.h"

namespace karmo {

namespace {

struct Token {
    enum class Kind { Word, Value, Dot, Open, Close, Text, Other };
    Kind kind;
    QString text;  // a word in lower case; a value's name without its colon
    qsizetype begin;
    qsizetype end;
};
using Tokens = QList<Token>;

bool nameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool namePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The tokens of a condition or a FROM; nullopt for what the parting does not read: a quoted name,
// a comment, a text left open.
std::optional<Tokens> tokensOf(const QString& sql) {
    Tokens tokens;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            qsizetype end = i + 1;
            for (;; ++end) {
                if (end >= n)
                    return std::nullopt;
                if (sql.at(end) != u'\'')
                    continue;
                if (end + 1 < n && sql.at(end + 1) == u'\'') {
                    ++end;
                    continue;
                }
                break;
            }
            tokens.append({Token::Kind::Text, sql.mid(i, end + 1 - i), i, end + 1});
            i = end + 1;
        } else if (c == u'"' || (c == u'-' && next == u'-') || (c == u'/' && next == u'*')) {
            return std::nullopt;
        } else if (c == u':' && nameStart(next)) {
            qsizetype end = i + 1;
            while (end < n && namePart(sql.at(end)))
                ++end;
            tokens.append({Token::Kind::Value, sql.mid(i + 1, end - i - 1), i, end});
            i = end;
        } else if (nameStart(c)) {
            qsizetype end = i;
            while (end < n && namePart(sql.at(end)))
                ++end;
            tokens.append({Token::Kind::Word, sql.mid(i, end - i).toLower(), i, end});
            i = end;
        } else if (c.isDigit()) {
            qsizetype end = i;
            while (end < n && (sql.at(end).isDigit() || sql.at(end) == u'.'))
                ++end;
            tokens.append({Token::Kind::Other, sql.mid(i, end - i), i, end});
            i = end;
        } else {
            const Token::Kind kind = c == u'.'   ? Token::Kind::Dot
                                     : c == u'(' ? Token::Kind::Open
                                     : c == u')' ? Token::Kind::Close
                                                 : Token::Kind::Other;
            tokens.append({kind, QString(c), i, i + 1});
            ++i;
        }
    }
    return tokens;
}

bool isWord(const Token& token, QLatin1StringView word) {
    return token.kind == Token::Kind::Word && token.text == word;
}

// The tokens' texts, as compared: "pacient . majitel = majitel . id".
QString spelled(const Tokens& tokens, qsizetype from, qsizetype to) {
    QStringList texts;
    for (qsizetype k = from; k < to; ++k)
        texts << tokens.at(k).text;
    return texts.join(u' ');
}

// The place of the parenthesis that closes the one at `open`, -1 when none does.
qsizetype closing(const Tokens& tokens, qsizetype open, qsizetype to) {
    int depth = 0;
    for (qsizetype k = open; k < to; ++k) {
        if (tokens.at(k).kind == Token::Kind::Open)
            ++depth;
        else if (tokens.at(k).kind == Token::Kind::Close && --depth == 0)
            return k;
    }
    return -1;
}

using Span = std::pair<qsizetype, qsizetype>;

// Appends the conjuncts of the tokens [from, to): parted at each AND outside parentheses, and a
// conjunct in parentheses whole parted again. False for an empty part or unbalanced parentheses.
bool conjunctsOf(const Tokens& tokens, qsizetype from, qsizetype to, QList<Span>& conjuncts) {
    if (from >= to)
        return false;
    if (tokens.at(from).kind == Token::Kind::Open && closing(tokens, from, to) == to - 1)
        return conjunctsOf(tokens, from + 1, to - 1, conjuncts);
    int depth = 0;
    qsizetype start = from;
    for (qsizetype k = from; k < to; ++k) {
        const Token& token = tokens.at(k);
        if (token.kind == Token::Kind::Open) {
            ++depth;
        } else if (token.kind == Token::Kind::Close) {
            if (--depth < 0)
                return false;
        } else if (depth == 0 && isWord(token, QLatin1StringView("and"))) {
            if (!conjunctsOf(tokens, start, k, conjuncts))
                return false;
            start = k + 1;
        }
    }
    if (depth != 0)
        return false;
    if (start == from) {
        conjuncts.append({from, to});
        return true;
    }
    return conjunctsOf(tokens, start, to, conjuncts);
}

// The words a part of a condition may hold besides qualified columns and values: comparisons and
// the plain functions the filters use. BETWEEN is not among them: its AND would part it.
const QSet<QString>& plainWords() {
    static const QSet<QString> words = {
        QStringLiteral("and"),      QStringLiteral("or"),     QStringLiteral("not"),
        QStringLiteral("is"),       QStringLiteral("null"),   QStringLiteral("like"),
        QStringLiteral("in"),       QStringLiteral("escape"), QStringLiteral("containing"),
        QStringLiteral("starting"), QStringLiteral("with"),   QStringLiteral("upper"),
        QStringLiteral("lower"),    QStringLiteral("trim"),   QStringLiteral("coalesce"),
        QStringLiteral("true"),     QStringLiteral("false"),  QStringLiteral("distinct"),
        QStringLiteral("from"),
    };
    return words;
}

// The tables a part of a condition tests and the values it binds; nullopt when it names anything
// but qualified columns, values and plain words.
struct PartNames {
    QSet<QString> tables;
    QStringList values;
};
std::optional<PartNames> namesOf(const Tokens& tokens, Span span) {
    PartNames names;
    for (qsizetype k = span.first; k < span.second; ++k) {
        const Token& token = tokens.at(k);
        if (token.kind == Token::Kind::Value) {
            names.values << token.text;
        } else if (token.kind == Token::Kind::Dot) {
            return std::nullopt;
        } else if (token.kind == Token::Kind::Word) {
            if (k + 2 < span.second && tokens.at(k + 1).kind == Token::Kind::Dot &&
                tokens.at(k + 2).kind == Token::Kind::Word) {
                names.tables.insert(token.text);
                k += 2;
            } else if (!plainWords().contains(token.text)) {
                return std::nullopt;
            }
        }
    }
    return names;
}

// The table of a qualified column ("pacient.majitel"), empty for anything else.
QString tableOf(const QString& column) {
    const auto tokens = tokensOf(column);
    if (!tokens || tokens->size() != 3 || tokens->at(0).kind != Token::Kind::Word ||
        tokens->at(1).kind != Token::Kind::Dot || tokens->at(2).kind != Token::Kind::Word)
        return {};
    return tokens->at(0).text;
}

// A single table's name in lower case, empty for anything else.
QString tableName(const QString& text) {
    const auto tokens = tokensOf(text);
    return tokens && tokens->size() == 1 && tokens->at(0).kind == Token::Kind::Word ? tokens->at(0).text
                                                                                    : QString();
}

// The join of the child to its parent as its tokens are spelled, either way round.
QStringList joinSpellings(const ListPaging& paging) {
    QStringList spellings;
    for (const QString& text : {paging.parentLink + QStringLiteral(" = ") + paging.parentId,
                                paging.parentId + QStringLiteral(" = ") + paging.parentLink}) {
        const auto tokens = tokensOf(text);
        if (tokens)
            spellings << spelled(*tokens, 0, tokens->size());
    }
    return spellings;
}

// Whether the tokens [from, to) are the join, in parentheses or not.
bool isJoin(const Tokens& tokens, Span span, const QStringList& joins) {
    while (span.second - span.first > 2 && tokens.at(span.first).kind == Token::Kind::Open &&
           closing(tokens, span.first, span.second) == span.second - 1)
        span = {span.first + 1, span.second - 1};
    return joins.contains(spelled(tokens, span.first, span.second));
}

// How `from` joins the two tables: nullopt for any other form; true when its ON holds the join,
// false for the two tables named apart ("pacient, majitel"), which the condition must join.
std::optional<bool> fromJoins(const ListPaging& paging, const QString& parent, const QString& child,
                              const QStringList& joins) {
    const auto tokens = tokensOf(paging.from);
    if (!tokens || tokens->isEmpty())
        return std::nullopt;
    const Tokens& t = *tokens;
    auto theTables = [&](const Token& a, const Token& b) {
        return a.kind == Token::Kind::Word && b.kind == Token::Kind::Word &&
               QSet<QString>{a.text, b.text} == QSet<QString>{parent, child};
    };
    if (t.size() == 3 && t.at(1).text == QLatin1String(",") && theTables(t.at(0), t.at(2)))
        return false;
    qsizetype at = 1;
    if (t.size() > at && isWord(t.at(at), QLatin1StringView("inner")))
        ++at;
    if (t.size() > at + 3 && isWord(t.at(at), QLatin1StringView("join")) &&
        theTables(t.at(0), t.at(at + 1)) && isWord(t.at(at + 2), QLatin1StringView("on")) &&
        isJoin(t, {at + 3, t.size()}, joins))
        return true;
    return std::nullopt;
}

QString textOf(const QString& sql, const Tokens& tokens, Span span) {
    return sql.mid(tokens.at(span.first).begin, tokens.at(span.second - 1).end - tokens.at(span.first).begin);
}

void appendPart(QString& condition, const QString& part) {
    if (!condition.isEmpty())
        condition += QStringLiteral(" AND ");
    condition += u'(' + part + u')';
}

// One table's statement: its columns as named, from the table, with its part of the condition.
Sql tableRead(const QStringList& columns, const QString& table, const QString& condition,
              const QStringList& valueNames, const ListRowsQuery& query) {
    Sql sql(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
            table + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition));
    for (const auto& [name, value] : query.values) {
        if (valueNames.contains(name))
            sql.bind(name, value);
    }
    return sql;
}

}  // namespace

std::optional<ListConditionParts> PartListCondition(const ListPaging& paging, const QString& condition) {
    const QString parent = tableName(paging.parentTable);
    const QString child = tableName(paging.childTable);
    if (parent.isEmpty() || child.isEmpty() || parent == child || tableOf(paging.parentId) != parent ||
        tableOf(paging.parentLink) != child)
        return std::nullopt;
    const QStringList joins = joinSpellings(paging);
    const auto joinedByFrom = fromJoins(paging, parent, child, joins);
    if (!joinedByFrom)
        return std::nullopt;
    bool joined = *joinedByFrom;
    ListConditionParts parts;
    const auto tokens = tokensOf(condition);
    if (!tokens)
        return std::nullopt;
    QList<Span> conjuncts;
    if (!tokens->isEmpty() && !conjunctsOf(*tokens, 0, tokens->size(), conjuncts))
        return std::nullopt;
    for (const Span& conjunct : conjuncts) {
        if (isJoin(*tokens, conjunct, joins)) {
            joined = true;
            continue;
        }
        const auto names = namesOf(*tokens, conjunct);
        if (!names || names->tables.size() > 1)
            return std::nullopt;
        const QString text = textOf(condition, *tokens, conjunct);
        if (names->tables.contains(parent)) {
            appendPart(parts.parent, text);
            parts.parentValues << names->values;
        } else if (names->tables.isEmpty() || names->tables.contains(child)) {
            appendPart(parts.child, text);
            parts.childValues << names->values;
        } else {
            return std::nullopt;
        }
    }
    if (!joined)
        return std::nullopt;
    return parts;
}

std::optional<std::optional<SortFields>> ReadListKeyValuesApart(Database& db, const ListRowsQuery& query,
                                                                const QStringList& terms) {
    const std::optional<SortFields> apart;
    if (!query.paging || !query.paging->readApart || ListPagesOnParent(query))
        return apart;
    const ListPaging& paging = *query.paging;
    const auto parts = PartListCondition(paging, query.condition);
    const QString child = tableName(paging.childTable);
    if (!parts || tableOf(paging.id) != child)
        return apart;
    const QString parent = tableName(paging.parentTable);
    // Where each term's values come from: the child's read or the parent's, and the column there.
    struct Source {
        bool child;
        int column;
    };
    std::vector<Source> sources;
    QStringList childColumns = {paging.id + QStringLiteral(" AS KEYID"),
                                paging.parentLink + QStringLiteral(" AS PARENTID")};
    QStringList parentColumns = {paging.parentId + QStringLiteral(" AS PARENTID")};
    for (qsizetype i = 0; i < terms.size(); ++i) {
        const QString column = ParseKeysetTerm(terms.at(i)).column;
        const QString table = tableOf(column);
        const QString named = column + QStringLiteral(" AS KEY") + QString::number(i + 1);
        if (table == child) {
            sources.push_back({true, int(childColumns.size())});
            childColumns << named;
        } else if (table == parent) {
            sources.push_back({false, int(parentColumns.size())});
            parentColumns << named;
        } else {
            return apart;
        }
    }
    auto children = db.selectFields(tableRead(childColumns, child, parts->child, parts->childValues, query));
    if (!children)
        return std::nullopt;
    auto parentRows =
        db.selectFields(tableRead(parentColumns, parent, parts->parent, parts->parentValues, query));
    if (!parentRows)
        return std::nullopt;

    // The rows are the children whose parent was read, as the join gives them: each takes its own
    // values and its parent's, which are not copied for each child.
    FieldValues& c = *children;
    FieldValues& p = *parentRows;
    QHash<qint64, qsizetype> parentAt;
    parentAt.reserve(p[0].size());
    for (qsizetype at = 0; at < p[0].size(); ++at)
        parentAt.insert(p[0].at(at).toLongLong(), at);
    auto childRows = std::make_shared<std::vector<qsizetype>>();
    auto parentOfRow = std::make_shared<std::vector<qsizetype>>();
    childRows->reserve(size_t(c[0].size()));
    parentOfRow->reserve(size_t(c[0].size()));
    for (qsizetype row = 0; row < c[0].size(); ++row) {
        const QVariant& link = c[1].at(row);
        if (link.isNull())
            continue;
        const auto found = parentAt.constFind(link.toLongLong());
        if (found == parentAt.constEnd())
            continue;
        childRows->push_back(row);
        parentOfRow->push_back(*found);
    }
    // Ordered by the id alone, the id is its own value (KEY1), as ListKeyValuesQuery reads it.
    if (terms.isEmpty())
        sources.push_back({true, 0});
    const bool everyChild = qsizetype(childRows->size()) == c[0].size();
    auto field = [&](const Source& source) {
        if (!source.child)
            return SortField{p[size_t(source.column)], parentOfRow};
        return SortField{c[size_t(source.column)], everyChild ? nullptr : childRows};
    };
    SortFields joined;
    joined.reserve(sources.size() + 1);
    joined.push_back(field({true, 0}));
    for (const Source& source : sources)
        joined.push_back(field(source));
    return std::optional<SortFields>(std::move(joined));
}

}  // namespace karmo
