/*
 * Turns scene text into nested ObjectNode values in two passes. parse() runs the Lexer over the
 * whole text first, and the Parser starts only if the error list is empty after that. The Parser
 * then descends recursively, choosing each branch from the current token and at most one token
 * beyond it. Both passes append "file:line: message" entries to the caller's list: the Lexer can
 * add several, while the Parser adds its first and then clears ok_, which ends its loops.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/core/internal/scene_text.h"

// The scene file's lexer and parser: text to a tree of object nodes, nothing built.

namespace qs::scene_text {

namespace {

// For strings and references, text holds the content without the quotes or the '@'. The end token
// keeps an empty text, and number and integral carry meaning for num tokens alone.
struct Token {
    enum Kind { end, ident, string, num, punct, ref } kind = end;
    std::string text;
    double number = 0;
    bool integral = false;
    int line = 0;
};

// Holds references to the source, the file name and the error list, so all three must outlive it.
// pos_ only moves forward, which makes a Lexer good for a single run().
class Lexer {
public:
    Lexer(const std::string& src, std::vector<std::string>& errors, const std::string& file)
        : src_(src), errors_(errors), file_(file) {}

    // The list normally closes with an end token, which the Parser relies on to stop. Each token
    // takes its line after skip_space(), so it names the line where the token starts.
    std::vector<Token> run() {
        std::vector<Token> out;
        while (true) {
            skip_space();
            Token t;
            t.line = line_;
            if (pos_ >= src_.size()) {
                out.push_back(t);
                return out;
            }
            char c = src_[pos_];
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                t.kind = Token::ident;
                while (pos_ < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_'))
                    t.text += src_[pos_++];
            } else if (c == '"') {
                t.kind = Token::string;
                // A broken string leaves no clear place to resume, so lexing stops here and the
                // list goes back without its end token. parse() must therefore look at the errors
                // before it builds a Parser.
                if (!read_string(t.text)) return out;
            } else if (std::isdigit(static_cast<unsigned char>(c)) || ((c == '-' || c == '+' || c == '.') && pos_ + 1 < src_.size() &&
                                                                      (std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])) || src_[pos_ + 1] == '.'))) {
                t.kind = Token::num;
                std::size_t start = pos_;
                if (c == '-' || c == '+') ++pos_;
                bool integral = true;
                // The scan is deliberately loose and leaves the verdict to strtod: "1.2.3" is
                // taken whole, strtod stops at the second point, and the leftover text makes it a
                // bad number. A point or an exponent clears integral, so 3 is integral while 3.0
                // and 3e2 are not.
                while (pos_ < src_.size()) {
                    char d = src_[pos_];
                    if (std::isdigit(static_cast<unsigned char>(d))) ++pos_;
                    else if (d == '.' || d == 'e' || d == 'E') {
                        integral = false;
                        ++pos_;
                        if ((d == 'e' || d == 'E') && pos_ < src_.size() && (src_[pos_] == '-' || src_[pos_] == '+')) ++pos_;
                    } else break;
                }
                t.text = src_.substr(start, pos_ - start);
                char* endp = nullptr;
                t.number = std::strtod(t.text.c_str(), &endp);
                t.integral = integral;
                if (!endp || *endp != '\0') error("bad number '" + t.text + "'");
            } else if (c == '@') {
                t.kind = Token::ref;
                ++pos_;
                if (pos_ < src_.size() && src_[pos_] == '"') {
                    if (!read_string(t.text)) return out;
                    // A component suffix may follow the quoted path.
                    if (pos_ < src_.size() && src_[pos_] == ':') {
                        // The colon stays in the text, so @"my door.scene":Lock gives the same
                        // kind of text as an unquoted reference: my door.scene:Lock.
                        std::size_t s = pos_;
                        ++pos_;
                        while (pos_ < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_')) ++pos_;
                        t.text += src_.substr(s, pos_ - s);
                    }
                } else {
                    while (pos_ < src_.size()) {
                        char d = src_[pos_];
                        // Inside an unquoted reference '#' is part of the path; elsewhere between
                        // tokens it starts a comment.
                        if (std::isalnum(static_cast<unsigned char>(d)) || d == '_' || d == '/' || d == '.' || d == ':' || d == '#' || d == '-')
                            t.text += src_[pos_++];
                        else break;
                    }
                }
                if (t.text.empty()) error("a reference needs a path after '@'");
            } else if (std::string_view("{}()[],=").find(c) != std::string_view::npos) {
                t.kind = Token::punct;
                t.text = std::string(1, c);
                ++pos_;
            } else {
                // A stray character is skipped and lexing goes on, so one pass can report several
                // of them.
                error(std::string("unexpected character '") + c + "'");
                ++pos_;
                continue;
            }
            out.push_back(std::move(t));
        }
    }

private:
    // A ';' counts as white space, so it may separate entries but is never required. A comment
    // stops before its newline, leaving that newline to the branch that counts lines.
    void skip_space() {
        while (pos_ < src_.size()) {
            char c = src_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (std::isspace(static_cast<unsigned char>(c)) || c == ';') {
                ++pos_;
            } else if (c == '#') {
                while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
            } else {
                break;
            }
        }
    }
    bool read_string(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < src_.size() && src_[pos_] != '"') {
            char c = src_[pos_++];
            if (c == '\n') {
                error("a string must end on the line it starts");
                return false;
            }
            if (c == '\\' && pos_ < src_.size()) {
                char e = src_[pos_++];
                out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
            } else {
                out += c;
            }
        }
        if (pos_ >= src_.size()) {
            error("unterminated string");
            return false;
        }
        ++pos_;
        return true;
    }
    void error(const std::string& m) { errors_.push_back(file_ + ":" + std::to_string(line_) + ": " + m); }

    const std::string& src_;
    std::vector<std::string>& errors_;
    const std::string& file_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// Needs a token list that closes with an end token. It owns the tokens but only refers to the
// error list and file name.
class Parser {
public:
    Parser(std::vector<Token> tokens, std::vector<std::string>& errors, const std::string& file)
        : t_(std::move(tokens)), errors_(errors), file_(file) {}

    std::vector<ObjectNode> run() {
        std::vector<ObjectNode> out;
        while (peek().kind != Token::end && ok_) {
            if (is_word("object") || is_word("instance")) out.push_back(object_like());
            else fail("expected 'object' or 'instance' at the top level, found '" + peek().text + "'");
        }
        return out;
    }
    bool ok() const { return ok_; }

private:
    // Looking past the list yields the last token, the end token, so lookahead needs no bounds
    // check by the caller. The list must not be empty, or size() - 1 would wrap around.
    const Token& peek(std::size_t ahead = 0) const {
        std::size_t i = std::min(i_ + ahead, t_.size() - 1);
        return t_[i];
    }
    // Never steps beyond the last token. The reference stays valid after the move because t_ does
    // not change during parsing.
    const Token& next() {
        const Token& t = t_[i_];
        if (i_ + 1 < t_.size()) ++i_;
        return t;
    }
    bool is_word(const char* w) const { return peek().kind == Token::ident && peek().text == w; }
    bool is_punct(char c, std::size_t ahead = 0) const {
        return peek(ahead).kind == Token::punct && peek(ahead).text[0] == c;
    }
    // Later failures are usually consequences of the first, so they are dropped. The reported line
    // is that of the current, not yet consumed token. Nothing is thrown: callers carry on and must
    // test ok_ before looping or consuming a closer.
    void fail(const std::string& m) {
        if (!ok_) return;
        ok_ = false;
        errors_.push_back(file_ + ":" + std::to_string(peek().line) + ": " + m);
    }
    bool expect(char c) {
        if (is_punct(c)) {
            next();
            return true;
        }
        fail(std::string("expected '") + c + "', found '" + (peek().kind == Token::end ? "end of file" : peek().text) + "'");
        return false;
    }
    // Quotes allow names that are not identifiers, such as "Left door".
    std::string name() {
        if (peek().kind == Token::ident || peek().kind == Token::string) return next().text;
        fail("expected a name");
        return {};
    }

    // Nesting is recursion here and in everything that later walks the tree (building,
    // copying, dumping): a hand-written scene is a handful of levels deep, and a file
    // nested thousands deep is damaged or hostile, not a scene.
    static constexpr int kMostDepth = 100;
    // Counts one level for the lifetime of a scope, shared by objects, records, lists and tuples:
    // level 100 passes and level 101 fails. The constructor can only record the failure, so code
    // that creates a Deeper must check ok_ before it recurses further.
    struct Deeper {
        Parser& p;
        explicit Deeper(Parser& parser) : p(parser) {
            if (++p.depth_ > kMostDepth) p.fail("nested more than " + std::to_string(kMostDepth) + " levels deep");
        }
        ~Deeper() { --p.depth_; }
    };

    // The caller has already checked the keyword. run() admits just object and instance, so the
    // final branch, at, is reached through block() alone.
    ObjectNode object_like() {
        Deeper deeper(*this);
        ObjectNode n;
        n.line = peek().line;
        if (!ok_) return n;
        std::string kw = next().text;
        if (kw == "object") {
            n.kind = ObjectNode::object;
            n.name = name();
            block(n);
        } else if (kw == "instance") {
            n.kind = ObjectNode::instance;
            if (peek().kind != Token::string) fail("expected the template file in quotes after 'instance'");
            n.file = next().text;
            if (is_word("as")) {
                next();
                n.name = name();
            }
            // The body is optional for an instance, while object and at fail without one.
            if (is_punct('{')) block(n);
        } else {  // at
            n.kind = ObjectNode::at;
            n.name = name();
            block(n);
        }
        return n;
    }

    // The three nesting words are tested first, so they cannot name a property or component here,
    // though a record accepts them as field names. Otherwise the token after the identifier
    // decides: '=' makes a property, '{' a component. Commas are not accepted between these
    // entries.
    void block(ObjectNode& n) {
        if (!expect('{')) return;
        while (ok_ && !is_punct('}')) {
            if (peek().kind == Token::end) {
                fail("missing '}' for the object that starts at line " + std::to_string(n.line));
                return;
            }
            if (is_word("object") || is_word("instance") || is_word("at")) {
                n.children.push_back(object_like());
            } else if (peek().kind == Token::ident && is_punct('=', 1)) {
                std::string key = next().text;
                int line = peek().line;
                next();  // =
                Value v = value();
                // Lines count from 1, so a zero means value() failed and returned an empty Value;
                // it then gets the line of the '='.
                v.line = v.line ? v.line : line;
                if (n.props.find(key)) fail("'" + key + "' is set twice");
                n.props.set(key, std::move(v));
            } else if (peek().kind == Token::ident && is_punct('{', 1)) {
                ComponentNode c;
                c.line = peek().line;
                c.type = next().text;
                c.record = record();
                // Components are not checked for duplicates: two of the same type are both kept,
                // in file order.
                n.components.push_back(std::move(c));
            } else {
                fail("expected a property, a component or an object, found '" + peek().text + "'");
            }
        }
        // The loop ends at '}' or on a failure, and only the first leaves a brace to consume.
        if (ok_) next();  // }
    }

    // Serves both component bodies and nested record values. On failure it returns the fields read
    // so far, and ok_ tells the caller not to go on.
    Value record() {
        Deeper deeper(*this);
        Value r = Value::make_record(peek().line);
        if (!ok_ || !expect('{')) return r;
        while (ok_ && !is_punct('}')) {
            if (peek().kind == Token::end) {
                fail("missing '}' for the record that starts at line " + std::to_string(r.line));
                return r;
            }
            if (peek().kind != Token::ident) {
                fail("expected a field name, found '" + peek().text + "'");
                return r;
            }
            std::string key = next().text;
            int line = peek().line;
            if (!expect('=')) return r;
            Value v = value();
            if (!v.line) v.line = line;
            // Value::set() would silently replace the earlier field, so the duplicate has to be
            // caught before it.
            if (r.find(key)) fail("field '" + key + "' is set twice");
            r.set(key, std::move(v));
            // One comma may follow a field, the last one included: {a = 1 b = 2,} is accepted, {a
            // = 1,, b = 2} is not.
            if (is_punct(',')) next();
        }
        if (ok_) next();
        return r;
    }

    // t refers into t_, so its number and text can still be read after next() has moved on. Bare
    // words other than true, false and null are errors.
    Value value() {
        const Token& t = peek();
        int line = t.line;
        if (t.kind == Token::num) {
            next();
            return Value::make_number(t.number, t.integral, line);
        }
        if (t.kind == Token::string) {
            return Value::make_string(next().text, line);
        }
        if (t.kind == Token::ref) {
            Value v;
            v.kind = Value::Kind::ref;
            v.text = next().text;
            v.line = line;
            return v;
        }
        if (t.kind == Token::ident) {
            std::string w = next().text;
            if (w == "true" || w == "false") return Value::make_bool(w == "true", line);
            if (w == "null") {
                Value v;
                v.line = line;
                return v;
            }
            fail("unexpected word '" + w + "' where a value belongs (strings need quotes)");
            return {};
        }
        if (is_punct('{')) return record();
        if (is_punct('(') || is_punct('[')) {
            Deeper deeper(*this);
            if (!ok_) return {};
            // Must be read before next() consumes the bracket, since it also picks the closer.
            // Parentheses never merely group: (1) is a tuple of one item. As a sign belongs to its
            // number, [1 -2] holds two items.
            bool tuple = is_punct('(');
            Value v = tuple ? Value::make_tuple(line) : Value::make_list(line);
            next();
            char close = tuple ? ')' : ']';
            while (ok_ && !is_punct(close)) {
                if (peek().kind == Token::end) {
                    fail(std::string("missing '") + close + "'");
                    return v;
                }
                v.items.push_back(value());
                // Commas between items are optional, so a list can be one item a line.
                if (is_punct(',')) next();
            }
            if (ok_) next();
            return v;
        }
        fail("expected a value, found '" + t.text + "'");
        next();
        return {};
    }

    std::vector<Token> t_;
    std::size_t i_ = 0;
    std::vector<std::string>& errors_;
    const std::string& file_;
    bool ok_ = true;
    int depth_ = 0;
};

}  // namespace

// The error list must be empty on entry, because an older entry also makes this return nothing.
// After a parser failure the nodes built so far are still returned, so callers must judge success
// by errors and not by the result.
std::vector<ObjectNode> parse(const std::string& text, std::vector<std::string>& errors, const std::string& file) {
    Lexer lexer(text, errors, file);
    auto tokens = lexer.run();
    if (!errors.empty()) return {};
    Parser parser(std::move(tokens), errors, file);
    return parser.run();
}

}  // namespace qs::scene_text
