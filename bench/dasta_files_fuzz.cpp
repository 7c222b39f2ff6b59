// Mutated copies of the valid DASTA fixtures (lab/tests/data) through the DASTA reader. Built with
// AddressSanitizer and UndefinedBehaviorSanitizer from the reader's own sources; scripts/test runs
// it for a bounded time.
//
//   karmo_dasta_files_fuzz [seconds, default 20] [seed]
//
// Mutating bytes alone rarely gets a copy past the XML parser, so most copies are mutated as XML:
// each fixture is read into a tree, a few of its elements, attributes and values are changed (an
// element renamed to another DASTA element or to none, dropped, repeated, moved, unwrapped,
// wrapped, nested a thousand deep; an attribute dropped, repeated or given a value that tends to
// break readers; a value made empty, huge, a number no reader expects, a character reference, a
// CDATA section, split by comments), and the tree is written in one of the encodings a laboratory
// may use or misdeclare (UTF-8 with or without a byte order mark or a declaration, Windows-1250,
// UTF-16 either way round, UTF-32, names nobody knows, a declaration that lies). A few copies also
// get bytes changed after that, or carry a document type with entities.
//
// Every copy must be read or refused as a whole: a refused copy has a message, a line and no result;
// a read one has its results numbered 1, 2, ... with every item line ended. A copy still being read
// after five seconds stops the run as a hang, a sanitizer report stops it by itself, memory beyond the
// limits below is an error. It prints how many copies reached the patient sections and the items,
// by encoding.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>
#include <vector>

#include "bench/fuzz_support.h"
#include "core/routines/text_codec.h"
#include "lab/dasta_file.h"

// A reader that asks for more than this at once, or a run that holds more than this, is at fault.
extern "C" const char* __asan_default_options() {
    return "hard_rss_limit_mb=1536:max_allocation_size_mb=256:allocator_may_return_null=0:detect_leaks=1";
}

namespace {

constexpr qsizetype kLargestCopy = 1024 * 1024;
// A copy of at most a megabyte read for longer than this under the sanitizers, on a busy machine, hangs.
constexpr qint64 kHangMs = 5000;

std::atomic<qint64> startedAt{0};  // when the current copy started, ms; 0 while none is read
std::atomic<bool> finished{false};

qint64 nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---- The tree of a file ------------------------------------------------------------------------

struct Node {
    enum Kind { Element, Text, CData, Comment, Instruction, Raw } kind = Element;
    QString name;  // of an element or an instruction
    QList<QPair<QString, QString>> attributes;
    QString text;  // of text, CDATA, a comment, an instruction's data, or raw markup written as it is
    std::vector<Node> children;
};

void insertAt(std::vector<Node>& nodes, qsizetype at, Node node) {
    nodes.insert(nodes.begin() + at, std::move(node));
}

void removeAt(std::vector<Node>& nodes, qsizetype at) {
    nodes.erase(nodes.begin() + at);
}

// The fixture's elements, attributes and texts; the declaration is left to the writer.
std::optional<Node> readTree(const QString& text) {
    QXmlStreamReader xml(text);
    Node document;
    QList<Node*> open{&document};
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: {
                Node e;
                e.name = xml.qualifiedName().toString();
                for (const QXmlStreamNamespaceDeclaration& ns : xml.namespaceDeclarations())
                    e.attributes.append({ns.prefix().isEmpty()
                                             ? QStringLiteral("xmlns")
                                             : QStringLiteral("xmlns:") + ns.prefix().toString(),
                                         ns.namespaceUri().toString()});
                for (const QXmlStreamAttribute& a : xml.attributes())
                    e.attributes.append({a.qualifiedName().toString(), a.value().toString()});
                // Only the innermost open element gains children, so the pointers to the outer ones
                // stay valid.
                open.last()->children.push_back(e);
                open.append(&open.last()->children.back());
                break;
            }
            case QXmlStreamReader::EndElement:
                open.removeLast();
                break;
            case QXmlStreamReader::Characters:
                open.last()->children.push_back(
                    {xml.isCDATA() ? Node::CData : Node::Text, {}, {}, xml.text().toString(), {}});
                break;
            case QXmlStreamReader::Comment:
                open.last()->children.push_back({Node::Comment, {}, {}, xml.text().toString(), {}});
                break;
            default:
                break;
        }
    }
    if (xml.hasError())
        return std::nullopt;
    return document;
}

QString escaped(const QString& text, bool attribute) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else if (attribute && c == u'"')
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
    return out;
}

void writeNode(const Node& n, QString& out) {
    switch (n.kind) {
        case Node::Element:
            out += u'<' + n.name;
            for (const auto& [name, value] : n.attributes)
                out += u' ' + name + QStringLiteral("=\"") + escaped(value, true) + u'"';
            if (n.children.empty()) {
                out += QStringLiteral("/>");
            } else {
                out += u'>';
                for (const Node& c : n.children)
                    writeNode(c, out);
                out += QStringLiteral("</") + n.name + u'>';
            }
            break;
        case Node::Text:
            out += escaped(n.text, false);
            break;
        case Node::CData: {
            // "]]>" inside is split over two sections.
            QString t = n.text;
            out += QStringLiteral("<![CDATA[") +
                   t.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>")) +
                   QStringLiteral("]]>");
            break;
        }
        case Node::Comment:
            out += QStringLiteral("<!--") +
                   QString(n.text).replace(QStringLiteral("--"), QStringLiteral("- -")) +
                   QStringLiteral("-->");
            break;
        case Node::Instruction:
            out += QStringLiteral("<?") + n.name + u' ' + n.text + QStringLiteral("?>");
            break;
        case Node::Raw:
            out += n.text;
            break;
    }
}

// How many elements deep the tree below `n` goes.
int depthOf(const Node& n) {
    int deepest = 0;
    for (const Node& c : n.children)
        deepest = std::max(deepest, depthOf(c));
    return deepest + 1;
}

// Wrappings add up over the mutations of one copy, and this program walks, writes and frees a tree
// by recursion: a tree kept within this depth stays within what its stack takes under the
// sanitizers (wrappings added up to several thousand overflowed it).
constexpr int kDeepestTree = 2600;

// Every node of the tree below `root`, depth first; `parents` holds the node that holds each.
void collect(Node& root, QList<Node*>& nodes, QList<Node*>& parents) {
    for (Node& c : root.children) {
        nodes.append(&c);
        parents.append(&root);
        collect(c, nodes, parents);
    }
}

// ---- The mutations ----------------------------------------------------------------------------

class Mutator {
  public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    qsizetype pick(qsizetype n) { return n <= 0 ? 0 : qsizetype(random_() % quint64(n)); }
    bool chance(int inN) { return pick(inN) == 0; }
    template <typename T>
    const T& any(const QList<T>& list) {
        return list[pick(list.size())];
    }

    QString dastaName() {
        static const QList<QString> names = {
            "dasta", "is", "ip",       "vr",    "nazvy", "nazev_lclp", "hodnota", "hodnota_nt", "hodnota_kod",
            "s4",    "s5", "jednotka", "ptext", "jmeno", "prijmeni",   "dat_dn",  "sex",        "dat_pl",
            "ip",    "vr", "vr",       "x:ip",  "d:vr",  "IP",         "Vr",      "vr_",        "a"};
        return any(names);
    }

    QString value() {
        static const QList<QString> values = {"",
                                              " ",
                                              "0",
                                              "-0",
                                              "1",
                                              "1,20",
                                              "0.45",
                                              "1e308",
                                              "-1e308",
                                              "1e-320",
                                              "NaN",
                                              "nan",
                                              "inf",
                                              "-inf",
                                              "1.2.3",
                                              "1,2,3",
                                              "0x1F",
                                              "+",
                                              "-",
                                              "(",
                                              ")",
                                              "=",
                                              "99999999999999999999999999",
                                              "  5  ",
                                              "\t7\t",
                                              QString::fromUtf8("１２"),
                                              QString::fromUtf8("µkat/l"),
                                              QString::fromUtf8("žlutá"),
                                              "a\r\nb",
                                              "a\rb",
                                              "a\nb",
                                              "\r\n\r\n",
                                              QString::fromUcs4(U"\U0001F415"),
                                              QString(QChar(0x202E)) + "123",
                                              QString::fromUtf8("e\u0301\u0301\u0301"),
                                              "]]>",
                                              "<",
                                              "&",
                                              "\"'",
                                              "2026-03-10T08:15",
                                              "30.12.1899",
                                              "  .  .    "};
        switch (pick(4)) {
            case 0:
                return QString(qsizetype(1) << pick(17), QChar(char16_t(u'A' + pick(26))));
            case 1:
                return any(values).repeated(1 + pick(200));
            default:
                return any(values);
        }
    }

    // Markup put in raw: references, sections and pieces a writer would never produce.
    QString rawPiece() {
        static const QList<QString> pieces = {"&amp;",      "&lt;",        "&#10;",
                                              "&#13;&#10;", "&#x1F415;",   "&#xD800;",
                                              "&#0;",       "&#xFFFE;",    "&#1;",
                                              "&nazev;",    "&#99999999;", "<![CDATA[]]>",
                                              "<!---->",    "<?pi x?>",    "<vr/>",
                                              "<ip/>",      "</vr>",       "<ip>",
                                              "]]>",        "\x01",        QString(QChar(0xFFFF)),
                                              "&",          "<",           "<!DOCTYPE x>"};
        return any(pieces);
    }

    void mutateTree(Node& document) {
        for (int m = 0, n = 1 + int(pick(4)); m < n; ++m) {
            QList<Node*> nodes, parents;
            collect(document, nodes, parents);
            if (nodes.size() < 2)
                return;
            // Never the root itself, so that most copies stay DASTA files.
            const qsizetype at = 1 + pick(nodes.size() - 1);
            Node& node = *nodes[at];
            Node& parent = *parents[at];
            const qsizetype index = &node - parent.children.data();
            QList<Node*> elements;
            for (Node* e : nodes)
                if (e->kind == Node::Element)
                    elements.append(e);
            switch (pick(17)) {
                case 0:  // renamed
                    if (node.kind == Node::Element)
                        node.name = dastaName();
                    break;
                case 1:  // dropped
                    removeAt(parent.children, index);
                    break;
                case 2: {  // repeated
                    const Node copy = node;
                    for (qsizetype i = 0, times = 1 + pick(chance(4) ? 200 : 3); i < times; ++i)
                        insertAt(parent.children, index, copy);
                    break;
                }
                case 3: {  // moved into another element: taken out first, so no pointer outlives it
                    Node moved = node;
                    removeAt(parent.children, index);
                    QList<Node*> rest, restParents;
                    collect(document, rest, restParents);
                    QList<Node*> targets{&document};
                    for (Node* e : rest)
                        if (e->kind == Node::Element)
                            targets.append(e);
                    Node* target = any(targets);
                    insertAt(target->children, pick(qsizetype(target->children.size()) + 1),
                             std::move(moved));
                    break;
                }
                case 4:  // unwrapped: its children in its place
                    if (node.kind == Node::Element) {
                        const std::vector<Node> children = node.children;
                        removeAt(parent.children, index);
                        parent.children.insert(parent.children.begin() + index, children.begin(),
                                               children.end());
                    }
                    break;
                case 5: {  // wrapped, now and then a thousand deep
                    Node inner = node;
                    const qsizetype wanted = chance(8) ? 500 + pick(2000) : 1;
                    const qsizetype depth = std::min<qsizetype>(wanted, kDeepestTree - depthOf(document));
                    for (qsizetype i = 0; i < depth; ++i) {
                        Node wrapper;
                        wrapper.name = dastaName();
                        wrapper.children.push_back(std::move(inner));
                        inner = std::move(wrapper);
                    }
                    parent.children[index] = inner;
                    break;
                }
                case 6:  // two neighbours swapped
                    if (index + 1 < qsizetype(parent.children.size()))
                        std::swap(parent.children[index], parent.children[index + 1]);
                    break;
                case 7:  // emptied
                    node.children.clear();
                    node.text.clear();
                    break;
                case 8: {  // an attribute dropped or repeated
                    Node& e = *any(elements);
                    if (e.attributes.isEmpty())
                        break;
                    const qsizetype a = pick(e.attributes.size());
                    if (chance(3))
                        e.attributes.append(e.attributes[a]);  // not well-formed any more
                    else
                        e.attributes.removeAt(a);
                    break;
                }
                case 9: {  // an item's type, a unit, a white-space rule
                    Node& e = *any(elements);
                    static const QList<QString> names = {"typpol_fh", "typpol_fh", "jednotka", "xml:space",
                                                         "id_pac",    "xmlns",     "xmlns:x",  "x:typpol_fh"};
                    static const QList<QString> kinds = {"1", "9",  "0",        "F",       "R", "X",
                                                         "",  "10", "preserve", "default", "f", "r"};
                    const QString name = any(names);
                    const QString v = chance(2) ? any(kinds) : value();
                    bool set = false;
                    for (auto& [n, old] : e.attributes)
                        if (n == name) {
                            old = v;
                            set = true;
                        }
                    if (!set)
                        e.attributes.append({name, v});
                    break;
                }
                case 10:
                case 11:
                case 12: {  // a value changed
                    QList<Node*> texts;
                    for (Node* t : nodes)
                        if ((t->kind == Node::Text || t->kind == Node::CData) && !t->text.trimmed().isEmpty())
                            texts.append(t);
                    if (texts.isEmpty())
                        break;
                    Node& t = *any(texts);
                    if (chance(3))
                        t.text += value();
                    else
                        t.text = value();
                    if (chance(4))
                        t.kind = t.kind == Node::Text ? Node::CData : Node::Text;
                    break;
                }
                case 13: {  // a value split by a comment, an instruction or a reference
                    QList<Node*> texts;
                    for (Node* t : nodes)
                        if (t->kind == Node::Text && t->text.size() > 1)
                            texts.append(t);
                    if (texts.isEmpty())
                        break;
                    Node* t = any(texts);
                    Node* holder = nullptr;
                    for (qsizetype i = 0; i < nodes.size(); ++i)
                        if (nodes[i] == t)
                            holder = parents[i];
                    const qsizetype cut = 1 + pick(t->text.size() - 1);
                    const Node tail{Node::Text, {}, {}, t->text.mid(cut), {}};
                    t->text.truncate(cut);
                    const qsizetype where = t - holder->children.data();
                    static const QList<Node> between = {{Node::Comment, {}, {}, " pozn ", {}},
                                                        {Node::Instruction, "karmo", {}, "x", {}},
                                                        {Node::Raw, {}, {}, "&#32;", {}},
                                                        {Node::CData, {}, {}, "<b>", {}}};
                    insertAt(holder->children, where + 1, tail);
                    insertAt(holder->children, where + 1, any(between));
                    break;
                }
                case 14: {  // a value into an element that holds others
                    Node& e = *any(elements);
                    insertAt(e.children, pick(qsizetype(e.children.size()) + 1),
                             Node{Node::Text, {}, {}, value(), {}});
                    break;
                }
                case 15: {  // raw markup somewhere
                    Node& e = *any(elements);
                    insertAt(e.children, pick(qsizetype(e.children.size()) + 1),
                             Node{Node::Raw, {}, {}, rawPiece(), {}});
                    break;
                }
                case 16: {  // a new item or section of odd make-up
                    Node& e = *any(elements);
                    Node item;
                    item.name = chance(2) ? QStringLiteral("vr") : QStringLiteral("ip");
                    if (chance(2))
                        item.attributes.append({"typpol_fh", chance(2) ? QStringLiteral("1") : value()});
                    for (const char* child :
                         {"nazev_lclp", "hodnota", "s4", "s5", "jednotka", "ptext", "jmeno"})
                        if (chance(2))
                            item.children.push_back({Node::Element,
                                                     QString::fromLatin1(child),
                                                     {},
                                                     {},
                                                     {{Node::Text, {}, {}, value(), {}}}});
                    insertAt(e.children, pick(qsizetype(e.children.size()) + 1), item);
                    break;
                }
            }
        }
    }

    // The kinds of bytes a laboratory may send, each with a name for the figures.
    struct Written {
        QByteArray bytes;
        const char* encoding;
    };

    Written write(const Node& document) {
        QString body;
        if (chance(16)) {
            // A document type whose entities grow, or point outside.
            static const QList<QString> doctypes = {
                "<!DOCTYPE dasta [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
                "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>",
                "<!DOCTYPE dasta SYSTEM \"file:///etc/passwd\">",
                "<!DOCTYPE dasta [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>",
                "<!DOCTYPE dasta [<!ENTITY jmeno \"Rex\"><!ENTITY r \"&r;\">]>",
                "<!DOCTYPE dasta [<!ATTLIST vr typpol_fh CDATA \"R\">]>"};
            body += any(doctypes) + QStringLiteral("\r\n");
        }
        for (const Node& c : document.children)
            writeNode(c, body);
        if (chance(12)) {
            // An entity of the document type used in a value.
            static const QList<QString> uses = {"&d;", "&e;", "&jmeno;", "&r;"};
            body.replace(QStringLiteral("<jmeno>"), QStringLiteral("<jmeno>") + any(uses));
        }
        const auto declared = [&](const QString& name) {
            static const QList<QString> shapes = {
                "<?xml version=\"1.0\" encoding=\"%1\"?>\r\n", "<?xml version='1.0' encoding='%1'?>\r\n",
                "<?xml version=\"1.0\"   encoding = \"%1\" standalone=\"yes\"?>"};
            return any(shapes).arg(name) + body;
        };
        const auto utf16 = [](const QString& text, QStringConverter::Encoding e) -> QByteArray {
            QStringEncoder encoder(e, QStringConverter::Flag::WriteBom);
            QByteArray bytes = encoder.encode(text);
            return bytes;
        };
        Written w;
        switch (pick(14)) {
            case 0:
            case 1:
            case 2:
                w = {declared("UTF-8").toUtf8(), "UTF-8"};
                break;
            case 3:
                w = {"\xEF\xBB\xBF" + declared("utf-8").toUtf8(), "UTF-8 with a byte order mark"};
                break;
            case 4:
                w = {body.toUtf8(), "no declaration"};
                break;
            case 5:
            case 6:
                w = {karmo::EncodeCp1250(declared(chance(2) ? "windows-1250" : "CP1250")), "Windows-1250"};
                break;
            case 7:
                w = {declared("windows-1250").toUtf8(), "UTF-8 declared Windows-1250"};
                break;
            case 8:
                w = {karmo::EncodeCp1250(declared("UTF-8")), "Windows-1250 declared UTF-8"};
                break;
            case 9:
                w = {utf16(declared("UTF-16"), QStringConverter::Utf16LE), "UTF-16LE"};
                break;
            case 10:
                w = {utf16(declared(chance(2) ? "UTF-16" : "UTF-8"), QStringConverter::Utf16BE), "UTF-16BE"};
                break;
            case 11:
                w = {utf16(declared("UTF-32"), QStringConverter::Utf32LE), "UTF-32"};
                break;
            case 12: {
                static const QList<QString> names = {
                    "x-nikdo", "ISO-8859-2",   "latin1", "ISO-8859-1",       "utf-7",
                    "UTF-32",  "windows-1252", "",       QString(300, u'x'), "utf8"};
                w = {declared(any(names)).toUtf8(), "a name nobody reads"};
                break;
            }
            case 13:
                w = {"\xEF\xBB\xBF" + karmo::EncodeCp1250(declared("windows-1250")),
                     "a byte order mark of UTF-8 before Windows-1250"};
                break;
        }
        return w;
    }

    // A few bytes changed after the writing, now and then.
    void mutateBytes(QByteArray& bytes) {
        for (int m = 0, n = 1 + int(pick(3)); m < n && !bytes.isEmpty(); ++m) {
            switch (pick(4)) {
                case 0:
                    bytes[pick(bytes.size())] = char(random_());
                    break;
                case 1:
                    bytes.truncate(pick(bytes.size() + 1));
                    break;
                case 2:
                    bytes.remove(pick(bytes.size()), 1 + pick(16));
                    break;
                case 3:
                    bytes.insert(pick(bytes.size() + 1), char(random_()));
                    break;
            }
        }
    }

  private:
    std::mt19937 random_;
};

// Why a reading breaks its promise, or empty when it keeps it.
QString broken(const karmo::DastaFile& file) {
    if (!file.ok()) {
        if (!file.results.isEmpty())
            return QStringLiteral("a refused file gives results");
        if (file.errorLine < 1)
            return QStringLiteral("a refused file names no line: ") + file.error;
        return {};
    }
    if (file.results.isEmpty())
        return QStringLiteral("a file read gives no result");
    for (qsizetype i = 0; i < file.results.size(); ++i) {
        if (file.results[i].id != i + 1)
            return QStringLiteral("the results are not numbered 1, 2, ...");
        const QString& text = file.results[i].vysledek;
        if (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n")))
            return QStringLiteral("an item line is not ended");
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const auto [seconds, seed] = karmo::fuzz::Start(argc, argv, 20, 51u);

    // The valid fixtures, each read into its tree; the refused ones tell the reader's door.
    const QDir folder(QStringLiteral(KARMO_DASTA_FIXTURES));
    QList<Node> trees;
    QList<QByteArray> raw;
    for (const QString& name : folder.entryList({QStringLiteral("dasta_*.xml")}, QDir::Files)) {
        const auto fixture = karmo::fuzz::ReadFixture(folder.filePath(name));
        if (!fixture)
            return 1;
        const QByteArray& bytes = *fixture;
        raw.append(bytes);
        const karmo::DastaFile read = karmo::ParseDasta(bytes);
        if (!read.ok())
            continue;
        const QString text =
            bytes.left(100).contains("windows-1250") ? karmo::DecodeCp1250(bytes) : QString::fromUtf8(bytes);
        const auto tree = readTree(text);
        if (!tree) {
            std::fprintf(stderr, "%s: read by the reader but not as a tree\n", qPrintable(name));
            return 1;
        }
        trees.append(*tree);
    }
    if (trees.isEmpty()) {
        std::fprintf(stderr, "no valid DASTA fixtures in %s\n", qPrintable(folder.path()));
        return 1;
    }

    std::thread watchdog([&] {
        while (!finished.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const qint64 since = startedAt.load();
            if (since > 0 && nowMs() - since > kHangMs) {
                std::fprintf(stderr, "HANG: the DASTA reader still reading a copy after %lld ms\n",
                             static_cast<long long>(nowMs() - since));
                std::_Exit(2);
            }
        }
    });

    struct Figures {
        long copies = 0, read = 0, reachedSections = 0, reachedItems = 0;
        qint64 sections = 0, items = 0;
    };
    std::map<std::string, Figures> byEncoding;
    Figures all;
    long faults = 0;
    qint64 slowest = 0;
    Mutator mutator(seed);
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < seconds * 1000LL) {
        Node tree = mutator.any(trees);
        if (!mutator.chance(10))
            mutator.mutateTree(tree);
        Mutator::Written written = mutator.write(tree);
        // Repeated huge values can make copies of hundreds of megabytes: a laboratory's file is not.
        if (written.bytes.size() > kLargestCopy)
            continue;
        if (mutator.chance(8)) {
            mutator.mutateBytes(written.bytes);
            written.encoding = "bytes changed after writing";
        }
        const qint64 started = nowMs();
        startedAt = started;
        const karmo::DastaFile file = karmo::ParseDasta(written.bytes);
        startedAt = 0;
        slowest = std::max(slowest, nowMs() - started);
        const QString why = broken(file);
        if (!why.isEmpty()) {
            if (++faults <= 5) {
                std::fprintf(stderr, "FAULT (%s): %s\n", written.encoding, qPrintable(why));
                QFile out(QDir::temp().filePath(QStringLiteral("dasta_fault_%1.xml").arg(faults)));
                if (out.open(QIODevice::WriteOnly))
                    out.write(written.bytes);
                std::fprintf(stderr, "  the copy is %s\n", qPrintable(out.fileName()));
            }
        }
        for (Figures* f : {&all, &byEncoding[written.encoding]}) {
            ++f->copies;
            f->read += file.ok() ? 1 : 0;
            f->reachedSections += file.sectionsBegun > 0 ? 1 : 0;
            f->reachedItems += file.itemsRead > 0 ? 1 : 0;
            f->sections += file.sectionsBegun;
            f->items += file.itemsRead;
        }
    }
    finished = true;
    watchdog.join();

    // The fixtures themselves, unmutated, read as the tests expect.
    for (const QByteArray& bytes : raw) {
        const karmo::DastaFile file = karmo::ParseDasta(bytes);
        if (!broken(file).isEmpty()) {
            std::fprintf(stderr, "FAULT: a fixture: %s\n", qPrintable(broken(file)));
            ++faults;
        }
    }

    const auto line = [](const char* name, const Figures& f) {
        std::printf(
            "  %-48s %8ld copies, %8ld read, %8ld reached the sections (%lld sections), %8ld the items "
            "(%lld items)\n",
            name, f.copies, f.read, f.reachedSections, static_cast<long long>(f.sections), f.reachedItems,
            static_cast<long long>(f.items));
    };
    std::printf("DASTA reader: %ld copies in %d s, %ld read, %ld refused; slowest %lld ms\n", all.copies,
                seconds, all.read, all.copies - all.read, static_cast<long long>(slowest));
    line("all", all);
    for (const auto& [name, f] : byEncoding)
        line(name.c_str(), f);
    if (faults > 0) {
        std::printf("%ld copies broke the reader's promise\n", faults);
        return 1;
    }
    std::printf("no crash, hang, runaway memory or broken promise\n");
    return 0;
}
