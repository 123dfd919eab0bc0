// The DDL of each backend, generated from the one portable description in schema/tables.txt,
// and the demo master data of schema/demo.sql.
#include "db/Backends.h"
#include "db/Dialect.h"

#include <QFile>
#include <map>

namespace db::detail {

namespace {

// One column line of the description. The width is set only for text columns and stays 0 for
// double and datetime; required becomes NOT NULL.
struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0;
    bool required = false;
};

// The name here lacks the table's prefix; indexDefinitions puts "<table>_" in front of it.
struct Index {
    QString name;      // follows the table's name and "_"
    QStringList keys;  // columns, or expressions as the statements write them
};

// An index for LIKE patterns that begin with "%" (see SearchIndex).
struct Search {
    // The expression is translated for the backend, and its column words are read out by
    // columnsOf; within and also list plain column names only.
    QString name, expression;
    QStringList within, also;
};

// A later primary or unique line of the same table replaces the earlier one, so a table has at
// most one unique constraint.
struct Table {
    QString name;
    std::vector<Column> columns;
    QStringList primary, unique;
    std::vector<Index> indexes;
    std::vector<Search> searches;
};

// The table is kept so that missingIndexStatements can ask the database for that table's indexes;
// the name already carries the table's prefix.
struct IndexDefinition {
    QString table, name, statement;
};

QString readResource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw Error(QStringLiteral("The engine's resource %1 is missing").arg(path));
    return QString::fromUtf8(f.readAll());
}

// Callers pass the 1-based line number (i + 1).
[[noreturn]] void badLine(int number, const QString& line) {
    throw Error(QStringLiteral("The table description, line %1, cannot be read: \"%2\"").arg(number).arg(line));
}

// The words are "<name> <type> [<width>] [required]". For example, "code text 12 required" gives
// Text, width 12, required; "price double" gives Double, not required.
Column parseColumn(const QStringList& words, int number, const QString& line) {
    Column c;
    c.name = words[0];
    if (words.size() < 2) badLine(number, line);
    // This is the position where "required" may stand; for text it is 3, because the width takes
    // position 2.
    int next = 2;
    if (words[1] == QLatin1String("text")) {
        bool ok = false;
        c.width = words.value(2).toInt(&ok);
        if (!ok || c.width <= 0) badLine(number, line);
        next = 3;
    } else if (words[1] == QLatin1String("double")) {
        c.type = ColumnType::Double;
    } else if (words[1] == QLatin1String("datetime")) {
        c.type = ColumnType::DateTime;
    } else {
        badLine(number, line);
    }
    // At most one word may follow the type and width, and it must be "required": "a double
    // required x" has 4 words, more than next + 1 = 3, and is refused.
    if (words.size() > next + 1 || (words.size() == next + 1 && words[next] != QLatin1String("required"))) badLine(number, line);
    c.required = words.size() == next + 1;
    return c;
}

// "<name> = <words>" gives the name and the words; plain "<words>" no name.
std::pair<QString, QStringList> named(const QStringList& words) {
    // At least one word must follow "=", so "x =" alone stays unnamed and is then refused by
    // parseIndex, since "=" is no plain name.
    if (words.size() >= 3 && words[1] == QLatin1String("=")) return {words[0], words.mid(2)};
    return {QString(), words};
}

// QChar::isLetterOrNumber also accepts non-Latin letters and digits; an empty key is not plain.
bool isPlainName(const QString& key) {
    for (const QChar c : key)
        if (!c.isLetterOrNumber() && c != QLatin1Char('_')) return false;
    return !key.isEmpty();
}

// "index a b" gives the name "a_b" and the keys [a, b]. "index up = upper(x)" names an index whose
// key is an expression; since words split on blanks, such an expression holds no spaces.
Index parseIndex(const QStringList& words, int number, const QString& line) {
    auto [name, keys] = named(words);
    if (keys.isEmpty()) badLine(number, line);
    if (name.isEmpty()) {
        // Unnamed indexes are named after their columns ("a+b" as "a_b").
        for (const QString& key : keys)
            if (!isPlainName(QString(key).remove(QLatin1Char('+')))) badLine(number, line);
        name = keys.join(QLatin1Char('_')).replace(QLatin1Char('+'), QLatin1Char('_'));
    }
    return Index{name, keys};
}

// "search s = lower(a) within side form also b" gives within [side, form] and also [b]. A column
// word before any "within" or "also", or a word that is not a plain name, is refused.
Search parseSearch(const QStringList& words, int number, const QString& line) {
    const auto [name, rest] = named(words);
    if (name.isEmpty() || rest.isEmpty()) badLine(number, line);
    Search s{name, rest[0], {}, {}};
    QStringList* list = nullptr;
    for (const QString& word : rest.mid(1)) {
        if (word == QLatin1String("within")) {
            list = &s.within;
        } else if (word == QLatin1String("also")) {
            list = &s.also;
        } else if (list && isPlainName(word)) {
            *list << word;
        } else {
            badLine(number, line);
        }
    }
    return s;
}

// The first word picks the kind of line; any word other than table, primary, unique, index or
// search starts a column, so no column can be named after one of these.
std::vector<Table> readDescription() {
    std::vector<Table> tables;
    const QStringList lines = readResource(QStringLiteral(":/db/schema/tables.txt")).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words[0] == QLatin1String("table")) {
            if (words.size() != 2) badLine(i + 1, line);
            tables.push_back(Table{words[1], {}, {}, {}, {}, {}});
            continue;
        }
        // A line before the first "table" line belongs to no table.
        if (tables.empty()) badLine(i + 1, line);
        Table& t = tables.back();
        const QStringList rest = words.mid(1);
        if (words[0] == QLatin1String("primary")) {
            t.primary = rest;
        } else if (words[0] == QLatin1String("unique")) {
            t.unique = rest;
        } else if (words[0] == QLatin1String("index")) {
            t.indexes.push_back(parseIndex(rest, i + 1, line));
        } else if (words[0] == QLatin1String("search")) {
            t.searches.push_back(parseSearch(rest, i + 1, line));
        } else {
            t.columns.push_back(parseColumn(words, i + 1, line));
        }
    }
    return tables;
}

// For a text column code, width 12, required, in table item on SQLite, this gives: code TEXT
// COLLATE RTRIM NOT NULL CONSTRAINT "item.code holds at most 12 characters" CHECK (length(code) <=
// 12).
QString columnDefinition(const Table& t, const Column& c, const ServerBackend& backend) {
    QString d = c.name + QLatin1Char(' ') + backend.columnType(c.type);
    if (c.required) d += QStringLiteral(" NOT NULL");
    if (c.type == ColumnType::Text) {
        // The named check refuses a text that is too long, saying which column and how long.
        d += QStringLiteral(" CONSTRAINT \"%1.%2 holds at most %3 characters\" CHECK (%4(%2) <= %3)")
                 .arg(t.name, c.name)
                 .arg(c.width)
                 .arg(backend.textLengthFunction());
    }
    return d;
}

// "unique a b" in table t gives "CONSTRAINT t_a_b_key UNIQUE (a, b)"; the primary key is named
// t_pkey.
QString tableStatement(const Table& t, const ServerBackend& backend) {
    QStringList parts;
    for (const Column& c : t.columns) parts << columnDefinition(t, c, backend);
    if (!t.primary.isEmpty())
        parts << QStringLiteral("CONSTRAINT %1_pkey PRIMARY KEY (%2)").arg(t.name, t.primary.join(QStringLiteral(", ")));
    if (!t.unique.isEmpty())
        parts << QStringLiteral("CONSTRAINT %1_%2_key UNIQUE (%3)")
                     .arg(t.name, t.unique.join(QLatin1Char('_')), t.unique.join(QStringLiteral(", ")));
    return QStringLiteral("CREATE TABLE %1 (\n    %2\n)").arg(t.name, parts.join(QStringLiteral(",\n    ")));
}

// Names are lowercased and gathered across all tables, with duplicates kept, for translate to
// recognise text columns.
QStringList textColumnsOf(const std::vector<Table>& tables) {
    QStringList names;
    for (const Table& t : tables)
        for (const Column& c : t.columns)
            if (c.type == ColumnType::Text) names << c.name.toLower();
    return names;
}

// An expression of the description in the backend's words, as the statements it serves are translated.
QString translated(const QString& expression, Backend backend, const QStringList& textColumns) {
    const Translation t = translate(expression, backend, textColumns);
    // A DDL statement has no values to bind, so a parameter in an index expression is refused.
    if (!t.parameterOrder.isEmpty())
        throw Error(QStringLiteral("The table description has a parameter in the index expression \"%1\"").arg(expression));
    return t.sql;
}

// Words not followed, past blanks, by "(" count as columns, so function names drop out:
// "lower(name)" gives [name].
QStringList columnsOf(const QString& expression) {
    QStringList columns;
    const std::vector<Token> tokens = tokenize(expression);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Kind::Word) continue;
        std::size_t next = i + 1;
        while (next < tokens.size() && tokens[next].kind == Token::Kind::Blank) ++next;
        const bool call = next < tokens.size() && tokens[next].text == QLatin1String("(");
        if (!call) columns << tokens[i].text;
    }
    return columns;
}

// Plain keys are used as written; any other key is translated and put in parentheses. SQLite's
// searchIndexStatement builds its keys from the within, column and also lists and leaves the
// expression out.
std::vector<IndexDefinition> indexDefinitions(const std::vector<Table>& tables, Backend backend) {
    const QStringList textColumns = textColumnsOf(tables);
    std::vector<IndexDefinition> definitions;
    for (const Table& t : tables) {
        for (const Index& index : t.indexes) {
            QStringList keys;
            for (const QString& key : index.keys)
                keys << (isPlainName(key) ? key : QLatin1Char('(') + translated(key, backend, textColumns) + QLatin1Char(')'));
            const QString name = t.name + QLatin1Char('_') + index.name;
            definitions.push_back({t.name, name,
                                   QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(name, t.name, keys.join(QStringLiteral(", ")))});
        }
        for (const Search& search : t.searches) {
            const SearchIndex index{t.name, t.name + QLatin1Char('_') + search.name, translated(search.expression, backend, textColumns),
                                    columnsOf(search.expression), search.within, search.also};
            definitions.push_back({t.name, index.name, backendOf(backend).searchIndexStatement(index)});
        }
    }
    return definitions;
}

}  // namespace

// Tables come first, because the indexes refer to them. The prelude is added only when there is an
// index.
QStringList schemaStatements(Backend backend) {
    const std::vector<Table> tables = readDescription();
    QStringList statements;
    for (const Table& t : tables) statements << tableStatement(t, backendOf(backend));
    const std::vector<IndexDefinition> indexes = indexDefinitions(tables, backend);
    if (!indexes.empty()) statements << backendOf(backend).indexPrelude();
    for (const IndexDefinition& index : indexes) statements << index.statement;
    return statements;
}

// indexNames is asked once per table and its answer kept in the map. A table that does not exist
// yields nullopt, and its indexes are not listed. Names are compared lowercased, matching what
// indexNames returns.
QStringList missingIndexStatements(Database& db) {
    const ServerBackend& traits = backendOf(db.backend());
    std::map<QString, std::optional<QStringList>> existing;  // by table
    QStringList missing;
    for (const IndexDefinition& index : indexDefinitions(readDescription(), db.backend())) {
        auto found = existing.find(index.table);
        if (found == existing.end()) found = existing.emplace(index.table, traits.indexNames(db, index.table)).first;
        if (found->second && !found->second->contains(index.name.toLower())) missing << index.statement;
    }
    // When nothing is missing, no prelude is returned either.
    if (missing.isEmpty()) return {};
    return traits.indexPrelude() + missing;
}

// The description is parsed on the first call only.
const QStringList& describedTextColumns() {
    static const QStringList columns = textColumnsOf(readDescription());
    return columns;
}

// The script is split at semicolon tokens, and comments are dropped. A piece holding only blanks
// and comments is skipped, and a last statement without ";" is still kept: "a; ;b" gives [a, b].
QStringList demoStatements() {
    const QString script = readResource(QStringLiteral(":/db/schema/demo.sql"));
    QStringList statements;
    QString current;
    bool hasContent = false;
    for (const Token& t : tokenize(script)) {
        if (t.kind == Token::Kind::Punct && t.text == QLatin1String(";")) {
            if (hasContent) statements << current.trimmed();
            current.clear();
            hasContent = false;
            continue;
        }
        if (t.kind == Token::Kind::Comment) continue;
        if (t.kind != Token::Kind::Blank) hasContent = true;
        current += t.text;
    }
    if (hasContent) statements << current.trimmed();
    return statements;
}

// Runs of whitespace become single spaces; a 150-character result is cut to its first 100
// characters plus "...", 103 in all.
QString statementExcerpt(const QString& sql) {
    const QString simple = sql.simplified();
    return simple.size() > 100 ? simple.left(100) + QStringLiteral("...") : simple;
}

}  // namespace db::detail
