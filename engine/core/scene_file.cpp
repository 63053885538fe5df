/*
 * Turns scene text into game objects, and the objects of a world back into a JSON dump. Text
 * passes through a lexer, a recursive parser and a builder that makes detached objects; component
 * fields are read in a later pass, once the objects they may refer to exist. The stages share one
 * error list, and a single entry in it makes the build fail without handing over any root.
 * Templates go through the same stages, or through a loader registered for their file ending, then
 * stay in the world as prototypes that instances are cloned from. The content root and the loader
 * table belong to the whole process, so set them before loading what depends on them.
 */
#include "engine/core/scene_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/needs.h"
#include "engine/core/registry.h"
#include "engine/core/value.h"
#include "engine/core/world.h"

namespace qs {

namespace {

// A static inside a function is built on first use, so the root can be set or read during static
// initialization of other code. The default is relative to the working directory.
std::string& root_dir() {
    static std::string r = "content";
    return r;
}

// ---------------------------------------------------------------- lexer

struct Token {
    // A default token is an end token; the lexer relies on this when it pushes the last one.
    enum Kind { end, ident, string, num, punct, ref } kind = end;
    std::string text;
    double number = 0;
    // Judged by spelling, not by value: 3 is integral, 3.0 and 1e3 are not. Properties such as
    // layer and id refuse the latter.
    bool integral = false;
    int line = 0;
};

// Keeps references to the source, the error list and the file name, so the three must outlive it.
// A stray character or a bad number is reported and reading goes on; a broken string ends the run.
class Lexer {
public:
    Lexer(const std::string& src, std::vector<std::string>& errors, const std::string& file)
        : src_(src), errors_(errors), file_(file) {}

    // The list ends with an end token only if the whole text was read. After a broken string it is
    // returned without one, and the parser needs one, so the result may be parsed only when no
    // error was reported.
    std::vector<Token> run() {
        std::vector<Token> out;
        while (true) {
            // Must come before the line is noted: it advances line_ over blank lines and comments,
            // and the token belongs to the line it starts on.
            skip_space();
            Token t;
            t.line = line_;
            if (pos_ >= src_.size()) {
                out.push_back(t);
                return out;
            }
            // The casts to unsigned char below are needed because the ctype functions are
            // undefined for negative values, which bytes above 127 are where char is signed.
            char c = src_[pos_];
            if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                t.kind = Token::ident;
                while (pos_ < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_'))
                    t.text += src_[pos_++];
            } else if (c == '"') {
                t.kind = Token::string;
                if (!read_string(t.text)) return out;
            } else if (std::isdigit(static_cast<unsigned char>(c)) || ((c == '-' || c == '+' || c == '.') && pos_ + 1 < src_.size() &&
                                                                      (std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])) || src_[pos_ + 1] == '.'))) {
                // A sign or dot starts a number only before a digit or a dot, so -.5 is a number
                // while a lone - is an unexpected character.
                t.kind = Token::num;
                std::size_t start = pos_;
                // The sign is taken here because the loop accepts one only right after an exponent
                // letter. Thus 1-2 gives two tokens, 1 and -2, while 1e-2 stays one.
                if (c == '-' || c == '+') ++pos_;
                bool integral = true;
                // Deliberately loose: it gathers whatever looks like part of a number and leaves
                // the judging to strtod, so 1.2.3 becomes one bad number rather than two odd
                // tokens.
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
                // strtod stops at the first character it cannot use. For 1.2.3 it reads 1.2 and
                // endp is left on the second dot, not on the terminator, which the check below
                // reports.
                t.number = std::strtod(t.text.c_str(), &endp);
                t.integral = integral;
                if (!endp || *endp != '\0') error("bad number '" + t.text + "'");
            } else if (c == '@') {
                // Two spellings give the same text: a bare path, or a quoted one for names with
                // spaces. The @ and the quotes are dropped, so @"Big Door":Lamp is stored as Big
                // Door:Lamp.
                t.kind = Token::ref;
                ++pos_;
                if (pos_ < src_.size() && src_[pos_] == '"') {
                    if (!read_string(t.text)) return out;
                    // A component suffix may follow the quoted path.
                    if (pos_ < src_.size() && src_[pos_] == ':') {
                        // Starts at the colon so that it is copied too; FileContext::resolve
                        // splits the text there.
                        std::size_t s = pos_;
                        ++pos_;
                        while (pos_ < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_')) ++pos_;
                        t.text += src_.substr(s, pos_ - s);
                    }
                } else {
                    while (pos_ < src_.size()) {
                        char d = src_[pos_];
                        // Here # belongs to the reference (@#12 names an object by id), although
                        // elsewhere it starts a comment. A comment after a bare reference
                        // therefore needs a space before it.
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
                error(std::string("unexpected character '") + c + "'");
                // Stepping over the character keeps the loop moving, and skipping the push lets
                // one run report further stray characters.
                ++pos_;
                continue;
            }
            out.push_back(std::move(t));
        }
    }

private:
    // Semicolons count as space. A # comment stops before its newline, so that the next turn of
    // the loop sees the newline and counts it.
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
    // Called with pos_ on the opening quote; on success pos_ ends up past the closing one. On
    // failure the error is already reported and the caller gives up the run.
    bool read_string(std::string& out) {
        ++pos_;  // opening quote
        while (pos_ < src_.size() && src_[pos_] != '"') {
            char c = src_[pos_++];
            if (c == '\n') {
                // line_ has not been advanced for this newline, so the message names the line the
                // string stands on.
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

// ---------------------------------------------------------------- parser

struct ComponentNode {
    std::string type;
    // The field pass keeps a pointer to this record, so the node tree must neither move nor die
    // between building and reading fields.
    Value record;
    int line = 0;
};

// One parsed block, not yet an object. kind decides which strings count: file is set only for an
// instance, and an instance without 'as' has an empty name.
struct ObjectNode {
    enum Kind { object, instance, at } kind = object;
    std::string name;      ///< object name, instance name, or the child path of `at`
    std::string file;      ///< template of an instance
    int line = 0;
    Value props = Value::make_record();
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;
};

// Recursive descent with at most one token of look-ahead. The first failure clears ok_; the loops
// test it, so the whole descent unwinds without a second message. A tree returned after a failure
// is incomplete and must not be built.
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
    // Looking past the end gives the last token, which is the end token, so callers need no bounds
    // check. The list must hold at least one token, or size() - 1 would wrap around.
    const Token& peek(std::size_t ahead = 0) const {
        std::size_t i = std::min(i_ + ahead, t_.size() - 1);
        return t_[i];
    }
    // Stays on the last token instead of stepping off the list. The reference stays good after the
    // step because t_ is never changed while parsing.
    const Token& next() {
        const Token& t = t_[i_];
        if (i_ + 1 < t_.size()) ++i_;
        return t;
    }
    bool is_word(const char* w) const { return peek().kind == Token::ident && peek().text == w; }
    // text[0] exists because the lexer gives each punct token exactly one character.
    bool is_punct(char c, std::size_t ahead = 0) const {
        return peek(ahead).kind == Token::punct && peek(ahead).text[0] == c;
    }
    // Only the first failure is recorded, as later ones would mostly follow from it. The line
    // reported is that of the current token, so it matters whether next() was called before.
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
        // The end token has no text, so it is spelled out to avoid an empty pair of quotes in the
        // message.
        fail(std::string("expected '") + c + "', found '" + (peek().kind == Token::end ? "end of file" : peek().text) + "'");
        return false;
    }
    std::string name() {
        if (peek().kind == Token::ident || peek().kind == Token::string) return next().text;
        fail("expected a name");
        return {};
    }

    // Nesting is recursion here and in everything that later walks the tree (building,
    // copying, dumping): a hand-written scene is a handful of levels deep, and a file
    // nested thousands deep is damaged or hostile, not a scene.
    static constexpr int kMostDepth = 100;
    // Counts one level for as long as it is in scope, whichever return is taken. Objects, records,
    // tuples and lists share the count, so mixing them does not get around the limit.
    struct Deeper {
        Parser& p;
        explicit Deeper(Parser& parser) : p(parser) {
            // Level 100 is accepted and level 101 fails. The constructor cannot leave the caller's
            // function, so whoever creates a Deeper must test ok_ before going further down.
            if (++p.depth_ > kMostDepth) p.fail("nested more than " + std::to_string(kMostDepth) + " levels deep");
        }
        ~Deeper() { --p.depth_; }
    };

    // The caller has checked the keyword. run() lets only object and instance in, so the last
    // branch is reached from block() alone, which also admits 'at'.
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
            // Without 'as' the name stays empty, and the builder then keeps the name the template
            // gave its root.
            if (is_word("as")) {
                next();
                n.name = name();
            }
            // An instance may stand without a block, being complete as it is; object and at must
            // have one.
            if (is_punct('{')) block(n);
        } else {  // at
            n.kind = ObjectNode::at;
            n.name = name();
            block(n);
        }
        return n;
    }

    // Reads the body of an object, instance or at. One token of look-ahead tells the entries
    // apart: after a name, = makes it a property and { a component. The three keywords are tested
    // first, so they cannot serve as property or component names.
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
                v.line = v.line ? v.line : line;
                // Setting a property twice is refused instead of letting one of the two win
                // unnoticed.
                if (n.props.find(key)) fail("'" + key + "' is set twice");
                n.props.set(key, std::move(v));
            } else if (peek().kind == Token::ident && is_punct('{', 1)) {
                ComponentNode c;
                c.line = peek().line;
                c.type = next().text;
                c.record = record();
                n.components.push_back(std::move(c));
            } else {
                fail("expected a property, a component or an object, found '" + peek().text + "'");
            }
        }
        // After a failure the current token need not be the brace, so it is left alone.
        if (ok_) next();  // }
    }

    // Serves both as the body of a component and as a nested record value. Commas between fields
    // are optional and one may trail, so { a = 1 b = 2 } and { a = 1, b = 2, } read the same.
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
            if (r.find(key)) fail("field '" + key + "' is set twice");
            r.set(key, std::move(v));
            if (is_punct(',')) next();
        }
        if (ok_) next();
        return r;
    }

    // Reads exactly one value and picks the form by the current token. It either consumes at least
    // one token or fails, which is what keeps the loop over list items from standing still.
    Value value() {
        // Still usable after next(), since the token list does not change; the number branch
        // depends on that.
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
            // Only the text is kept. Whether the target exists is settled by FileContext::resolve,
            // when the component's fields are read.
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
                // A value without a kind of its own is null; DumpContext::write_ref uses the same
                // form for a missing target.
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
            // Tuples and lists differ only in their brackets and in the kind of value made. Since
            // commas are optional, (1 2 3) is the same vector as (1, 2, 3).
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
    // Always a valid index into t_: next() stops at the last token.
    std::size_t i_ = 0;
    std::vector<std::string>& errors_;
    const std::string& file_;
    // Once false it stays false for the life of the parser.
    bool ok_ = true;
    int depth_ = 0;
};

// ---------------------------------------------------------------- building

struct PendingFields {
    Component* component;
    // Points into the parsed node tree, which must outlive the list of pending fields.
    const Value* record;
};

// Gives fields access to the file being built: it looks up references and collects errors with
// file and line. The cell hook and the extra roots are set before building, ids fill up during it,
// and the new roots are added after it. Resolving earlier would miss objects that come later.
class FileContext : public FieldContext {
public:
    FileContext(std::vector<std::string>& errors, const std::string& file) : errors_(errors), file_(file) {
        from_data = true;
    }

    // Not owned. Paths in references start at one of these, first the extra roots of the hooks,
    // then those built from the file.
    std::vector<GameObject*> roots;
    // Holds ids of objects written in this file. Those inside a placed template belong to the
    // template's own context and cannot be reached by id from here.
    std::unordered_map<int, GameObject*> ids;
    // Finds the position for a map letter and returns false if the map has none. Left empty for
    // files without a floor plan, where 'cell' is then an unknown property.
    std::function<bool(const std::string&, Vec3&)> cell;

    // Takes a path or #id, with an optional component type after a colon. Room/Lamp:Light splits
    // into path Room/Lamp and type Light and yields that component; without a type the object
    // itself is returned. Null comes back only after an error has been reported.
    Object* resolve(const Value& ref) override {
        std::string path = ref.text;
        std::string type;
        auto colon = path.find(':');
        if (colon != std::string::npos) {
            type = path.substr(colon + 1);
            path = path.substr(0, colon);
        }
        GameObject* o = nullptr;
        if (!path.empty() && path[0] == '#') {
            // Ids are at most a million (atoi past an int's range is undefined).
            char* end = nullptr;
            // Numbers too large for a long are clamped by strtol and then fail the range test, so
            // the cast to int cannot overflow. Text without digits gives 0, and apply() never
            // enters id 0, so @#door ends as a dangling reference.
            long id = std::strtol(path.c_str() + 1, &end, 10);
            auto it = id >= 0 && id <= static_cast<long>(kMostDataMagnitude) ? ids.find(static_cast<int>(id)) : ids.end();
            if (it != ids.end()) o = it->second;
        } else {
            // Every object the path names counts: a reference that could mean two of
            // them is the designer's to settle, not the loader's to guess.
            int matches = 0;
            for (GameObject* r : roots) match_path(r, path, o, matches);
            if (matches > 1) {
                error(ref.line, "reference '@" + ref.text + "' matches " + std::to_string(matches) +
                                    " objects named '" + path + "'; give them different names");
                return nullptr;
            }
        }
        if (!o) {
            error(ref.line, "dangling reference '@" + ref.text + "': no object '" + path + "' in this file");
            return nullptr;
        }
        if (type.empty()) return o;
        Component* c = o->get_component(type);
        if (!c) error(ref.line, "dangling reference '@" + ref.text + "': '" + path + "' has no " + type);
        return c;
    }
    // This context is for reading files; a reference written through it comes out as null.
    void write_ref(Value& out, const Object*) override { out = Value{}; }
    void error(int line, const std::string& message) override {
        errors_.push_back(file_ + ":" + std::to_string(line) + ": " + message);
    }

private:
    // Counts the objects below (and including) o that the path "a/b/c" names, keeping the first.
    static void match_path(GameObject* o, std::string_view path, GameObject*& first, int& matches) {
        // Takes the path apart one name per level. For a/b, an object named a passes b on to its
        // children. Without a slash find gives npos, and substr then compares the whole rest.
        auto slash = path.find('/');
        if (o->name() != path.substr(0, slash) || o->destroying()) return;
        if (slash == std::string_view::npos) {
            // The count goes on after the first match, since resolve() needs to know about a
            // second one to call the reference ambiguous.
            if (!first) first = o;
            ++matches;
            return;
        }
        // Goes into all the children, because siblings may share a name and each matching branch
        // can add to the count.
        for (const auto& c : o->children()) match_path(c.get(), path.substr(slash + 1), first, matches);
    }

    std::vector<std::string>& errors_;
    const std::string& file_;
};

// Sets the properties on the object as it goes. A bad one is reported and left unset, and the
// others are still applied, so one load can show several mistakes. The callers here ignore the
// result and go by the error list.
bool read_props(GameObject& o, const Value& props, FileContext& ctx, bool is_at) {
    bool ok = true;
    for (const auto& field : props.fields) {
        // Named, not bound: lambdas may not capture structured bindings in clang 14.
        const std::string& key = field.first;
        const Value& v = field.second;
        // A whole number from lo to hi.
        auto integer = [&](int& out, int lo, int hi) {
            // The range test has to precede the cast below: converting a double that does not fit
            // an int is undefined.
            if (v.kind != Value::Kind::number || !v.integral || v.number < lo || v.number > hi) {
                ctx.error(v.line, "'" + key + "' needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
                ok = false;
                return false;
            }
            out = static_cast<int>(v.number);
            return true;
        };
        auto vec = [&](Vec3& out) {
            if (v.kind != Value::Kind::tuple || v.items.size() != 3) {
                ctx.error(v.line, "'" + key + "' needs a vector (x, y, z)");
                ok = false;
                return false;
            }
            // The comparison is negated so that NaN, for which every ordered comparison is false,
            // would be refused too. A number such as 1e999 becomes infinity and fails here as
            // well.
            for (const auto& i : v.items)
                if (i.kind != Value::Kind::number || !(std::fabs(i.number) <= kMostDataMagnitude)) {
                    ctx.error(v.line, "'" + key + "' needs numbers between -1e6 and 1e6");
                    ok = false;
                    return false;
                }
            out = {static_cast<float>(v.items[0].number), static_cast<float>(v.items[1].number),
                   static_cast<float>(v.items[2].number)};
            return true;
        };
        int n;
        Vec3 p;
        if (key == "tag") {
            if (v.kind != Value::Kind::string) {
                ctx.error(v.line, "'tag' needs a quoted string");
                ok = false;
            } else {
                o.set_tag(v.text);
            }
        } else if (key == "layer") {
            if (integer(n, 0, GameObject::kLayerCount - 1)) o.set_layer(n);
        } else if (key == "id" && !is_at) {
            if (integer(n, 0, static_cast<int>(kMostDataMagnitude))) o.set_file_id(n);
        } else if (key == "active") {
            if (v.kind != Value::Kind::boolean) {
                ctx.error(v.line, "'active' needs true or false");
                ok = false;
            } else {
                o.set_active(v.boolean);
            }
        } else if (key == "position") {
            if (vec(p)) o.set_local_position(p);
        } else if (key == "rotation") {
            if (vec(p)) o.set_local_euler_angles(p);
        } else if (key == "scale") {
            if (vec(p)) o.set_local_scale(p);
        } else if (key == "build_instances_when_activated" && !is_at) {
            // Read by the builder, before the children are made.
            if (v.kind != Value::Kind::boolean) {
                ctx.error(v.line, "'build_instances_when_activated' needs true or false");
                ok = false;
            }
        } else if (key == "cell" && ctx.cell) {
            // Levels place objects on a letter of their floor plan.
            if (v.kind != Value::Kind::string) {
                ctx.error(v.line, "'cell' needs a map letter in quotes");
                ok = false;
            } else if (Vec3 at; ctx.cell(v.text, at)) {
                // Writes the same local position that 'position' sets, so an object has use for
                // only one of the two.
                o.set_local_position(at);
            } else {
                ctx.error(v.line, "no cell '" + v.text + "' on the map");
                ok = false;
            }
        } else {
            // A misspelt name ends up here instead of being passed over, and so does 'cell' when
            // the context has no map.
            ctx.error(v.line, "unknown object property '" + key + "'");
            ok = false;
        }
    }
    return ok;
}

// A path inside the content folder naming a file that is there (why not, otherwise).
bool content_file_exists(const std::string& file, std::string& why) {
    // content_path hands a path with a leading slash back unchanged, so it must be refused here. A
    // backslash separates folders on Windows and would slip past the check below, which splits
    // only at /.
    if (file.empty() || file[0] == '/' || file.find('\\') != std::string::npos) {
        why = "content paths are relative to the content folder, and '" + file + "' is not";
        return false;
    }
    // Compares whole segments between slashes: a/../b is refused at its second segment, while
    // a..b/c passes because neither segment is exactly two dots. When no slash is left, end
    // becomes the size and start then passes it, ending the loop.
    for (std::size_t start = 0; start <= file.size();) {
        std::size_t end = file.find('/', start);
        if (end == std::string::npos) end = file.size();
        if (file.compare(start, end - start, "..") == 0) {
            why = "content paths stay inside the content folder, and '" + file + "' climbs out of it";
            return false;
        }
        start = end + 1;
    }
    const std::string path = content_path(file);
    std::error_code ec;
    // With an error_code the call reports trouble by returning false instead of throwing. Folders
    // and devices are not regular files and are refused.
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "cannot read the file";
        return false;
    }
    return true;
}

// Makes detached objects from nodes and lists the component records to be read later. A part that
// fails is reported and left out while the rest goes on, so the caller must check the error list
// and not just the returned pointers.
class Builder {
public:
    Builder(World& world, FileContext& ctx, std::vector<std::string>& errors, const std::string& file)
        : world_(world), ctx_(ctx), errors_(errors), file_(file) {}

    // Lists components that this file creates or changes. Those a clone brings along untouched are
    // absent, so neither the field pass nor the needs check visits them here.
    std::vector<PendingFields> pending;

    // Returns null only after reporting why. An instance is either put off, leaving a placeholder,
    // or cloned from its template; an object starts out empty. The last two then go through
    // apply().
    std::unique_ptr<GameObject> build(const ObjectNode& n, bool defer = false) {
        std::unique_ptr<GameObject> o;
        if (n.kind == ObjectNode::instance && defer && deferrable(n)) {
            // Built when first activated; until then only its place, name and switch.
            std::string why;
            // The template is not read now, but a missing file can already be reported at the line
            // that places it.
            if (!content_file_exists(n.file, why)) {
                errors_.push_back(file_ + ":" + std::to_string(n.line) + ": template '" + n.file + "': " + why);
                return nullptr;
            }
            o = world_.create_detached(n.name);
            o->set_deferred_template(n.file);
            read_props(*o, n.props, ctx_, false);
            return o;
        }
        if (n.kind == ObjectNode::instance) {
            // Collected apart so that the template's own errors can be listed, indented, under the
            // line that placed it.
            LoadErrors sub;
            const GameObject* proto = load_template(world_, n.file, &sub);
            if (!proto) {
                errors_.push_back(file_ + ":" + std::to_string(n.line) + ": template '" + n.file + "' could not be loaded");
                for (auto& l : sub.lines) errors_.push_back("  " + l);
                return nullptr;
            }
            // The prototype belongs to the world and is shared by its instances; the changes made
            // below touch only this copy.
            o = world_.clone_detached(*proto);
            if (!n.name.empty()) o->set_name(n.name);
            // A mistake in a placed copy is the placing line's to fix (a guard without
            // waypoints); a block that changes a component names its own line below.
            mark_origin(*o, file_ + ":" + std::to_string(n.line));
        } else {
            o = world_.create_detached(n.name);
        }
        apply(*o, n, n.kind == ObjectNode::instance);
        return o;
    }

private:
    // An instance that changes nothing but its switch can wait to be built: nothing in
    // the file can refer into it, and nothing of its own needs the file to be read.
    static bool deferrable(const ObjectNode& n) {
        // Without 'as' the name would have to come from the template, which has not been read yet.
        // Component blocks and children need the real objects to work on.
        if (n.name.empty() || !n.components.empty() || !n.children.empty()) return false;
        // Any other property forces the instance to be built at once: one with a position is
        // cloned right away even under a parent that puts its instances off.
        for (const auto& field : n.props.fields)
            if (field.first != "active") return false;
        return true;
    }

    static void mark_origin(GameObject& o, const std::string& origin) {
        for (const auto& c : o.components()) c->set_origin(origin);
        for (const auto& ch : o.children()) mark_origin(*ch, origin);
    }

    // Used for new objects, fresh clones and the targets of 'at'. in_instance says that the object
    // came from a template, so a component block may mean one that is already there. An object
    // added inside an instance goes through build() and starts again with false.
    void apply(GameObject& o, const ObjectNode& n, bool in_instance) {
        read_props(o, n.props, ctx_, false);
        // An id that two objects carry would make every @#id to it a guess.
        if (o.file_id() != 0 && n.kind == ObjectNode::object && !ctx_.ids.emplace(o.file_id(), &o).second)
            errors_.push_back(file_ + ":" + std::to_string(n.line) + ": two objects have id " + std::to_string(o.file_id()));
        for (const auto& c : n.components) {
            // In an instance the block changes the component of that type if there is one and adds
            // it otherwise. In a plain object it always adds, so two blocks of one type make two
            // components.
            Component* existing = in_instance ? o.get_component(c.type) : nullptr;
            if (existing) {
                existing->set_origin(file_ + ":" + std::to_string(c.line));
                pending.push_back({existing, &c.record});
                continue;
            }
            const ComponentRegistry::Entry* e = ComponentRegistry::get().find(c.type);
            if (!e) {
                errors_.push_back(file_ + ":" + std::to_string(c.line) + ": unknown component '" + c.type + "'");
                continue;
            }
            Component& made = o.add_component(e->make(), e->phases);
            made.set_origin(file_ + ":" + std::to_string(c.line));
            // Only noted here; the fields are read once the whole file is built, as they may refer
            // to objects not made yet.
            pending.push_back({&made, &c.record});
        }
        // A parent of which only one instanced child is ever kept (the levels) builds
        // each one when it is first activated, not all of them with the file.
        bool defer = false;
        // A value of the wrong kind was already reported by read_props and counts as false here.
        // The flag reaches direct children only, since deeper objects decide by their own
        // properties.
        if (const Value* d = n.props.find("build_instances_when_activated"))
            defer = d->kind == Value::Kind::boolean && d->boolean;
        for (const auto& ch : n.children) {
            if (ch.kind == ObjectNode::at) {
                if (!in_instance) {
                    errors_.push_back(file_ + ":" + std::to_string(ch.line) + ": 'at' only changes children of an instance");
                    continue;
                }
                GameObject* target = o.find(ch.name);
                if (!target) {
                    errors_.push_back(file_ + ":" + std::to_string(ch.line) + ": the instance has no child '" + ch.name + "'");
                    continue;
                }
                // Stays in instance mode, so an 'at' may hold further 'at' blocks that reach
                // deeper into the same copy.
                apply(*target, ch, true);
                continue;
            }
            auto child = build(ch, defer);
            // build() has reported the reason; the remaining children are still worth checking.
            if (!child) continue;
            o.add_child_detached(std::move(child));
        }
    }

    World& world_;
    FileContext& ctx_;
    std::vector<std::string>& errors_;
    const std::string& file_;
};


// Reads a file named in data: a path inside the content folder, of a size a scene or
// level could have. Anything else is refused with why, so a mistyped or hostile path
// (an absolute one, one climbing out with "..", a device that never ends) cannot make
// the game read what is not its content.
constexpr std::size_t kMostContentBytes = 8u * 1024 * 1024;

bool read_content(const std::string& file, std::string& out, std::string& why) {
    if (!content_file_exists(file, why)) return false;
    const std::string path = content_path(file);
    // Binary mode keeps the bytes as they are, without newline translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read the file";
        return false;
    }
    out.clear();
    char chunk[16384];
    // The last, short chunk makes read() fail, yet gcount() still tells how much arrived. A file
    // of 40000 bytes comes as 16384, 16384 and 7232; the read after that gets 0 and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        out.append(chunk, static_cast<std::size_t>(in.gcount()));
        // Checked while reading rather than from a size asked for beforehand, so memory stays
        // within the limit plus one chunk even if the file grows. Exactly 8 MB still passes.
        if (out.size() > kMostContentBytes) {
            why = "larger than " + std::to_string(kMostContentBytes / (1024 * 1024)) + " MB: not a file of ours";
            out.clear();
            return false;
        }
    }
    return true;
}

void collect_roots(const std::vector<std::unique_ptr<GameObject>>& built, FileContext& ctx) {
    // The raw pointers stay valid when the owning vector is moved, since only the unique_ptrs move
    // and not the objects.
    for (const auto& r : built) ctx.roots.push_back(r.get());
}

// Parses and builds; on success hands back the roots, else reports and returns false.
bool build_text(World& world, const std::string& text, const std::string& name, LoadErrors* errors,
                std::vector<std::unique_ptr<GameObject>>& out, const BuildHooks& hooks = {}, bool log = true) {
    // Shared by the lexer, the parser, the context and the builder. Parsing and building start
    // only while it is empty; within the building stage errors pile up, so that one run reports as
    // many as it can.
    std::vector<std::string> errs;
    Lexer lexer(text, errs, name);
    auto tokens = lexer.run();
    // Declared outside the building block because the pending records point into it.
    std::vector<ObjectNode> nodes;
    if (errs.empty()) {
        Parser parser(std::move(tokens), errs, name);
        nodes = parser.run();
    }
    // Owns the new objects until success; on failure they are destroyed on return and the world's
    // scenes have not been touched.
    std::vector<std::unique_ptr<GameObject>> built;
    FileContext ctx(errs, name);
    ctx.world = &world;
    ctx.cell = hooks.cell;
    ctx.roots = hooks.extra_roots;
    if (errs.empty()) {
        Builder builder(world, ctx, errs, name);
        for (const auto& n : nodes)
            if (auto o = builder.build(n)) built.push_back(std::move(o));
        collect_roots(built, ctx);
        // Fields are read once every object exists, so references can point anywhere in the file.
        for (const auto& p : builder.pending) {
            // The records live in nodes, which is not const, so casting const away is well
            // defined.
            Value& rec = const_cast<Value&>(*p.record);
            if (const Value* en = rec.find("enabled")) {
                // Handled here for all component types. Marking it used keeps the check for
                // unknown fields below from reporting it.
                en->used = true;
                if (en->kind == Value::Kind::boolean) p.component->set_enabled(en->boolean);
                else ctx.error(en->line, "'enabled' needs true or false");
            }
            Fields f(Fields::Mode::read, rec, ctx, p.component->type_name());
            // The component asks for the fields it knows. What it did not ask for is still unused
            // afterwards and is reported as unknown.
            p.component->fields(f);
            for (const auto& [k, v] : rec.fields)
                if (!v.used)
                    ctx.error(v.line, std::string("unknown field '") + k + "' of " + p.component->type_name());
        }
        // Once every field is in (a collider's isTrigger), what each component needs beside it.
        for (const auto& p : builder.pending) {
            // Also runs when fields had errors, so missing neighbours show up in the same report.
            Needs needs(p.component->object());
            p.component->needs(needs);
            for (const auto& what : needs.missing())
                ctx.error(p.record->line, std::string(p.component->type_name()) + " needs " + what + " on its object");
        }
    }
    if (!errs.empty()) {
        if (log)
            for (const auto& e : errs) Log::error(e);
        // Appended, never replaced: the caller's list may already hold lines from elsewhere.
        if (errors) errors->lines.insert(errors->lines.end(), errs.begin(), errs.end());
        return false;
    }
    // The only place where out is written, so on failure the caller's vector is as it was.
    out = std::move(built);
    return true;
}

}  // namespace

// Affects paths looked up from now on. Templates a world already holds are found by their relative
// name and are not read again from the new root.
void set_content_root(std::string root) { root_dir() = std::move(root); }
const std::string& content_root() { return root_dir(); }
// With the default root, levels/a.txt becomes content/levels/a.txt. An absolute path is returned
// as it is; for files named in data, content_file_exists refuses those first.
std::string content_path(const std::string& relative) {
    if (!relative.empty() && relative[0] == '/') return relative;
    return root_dir() + "/" + relative;
}

// The roots join the scene only after the whole text was built without an error, so a failed load
// adds nothing to it. Templates loaded on the way stay in the world.
bool load_scene_text(World& world, Scene& scene, const std::string& text, const std::string& name, LoadErrors* errors) {
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!build_text(world, text, name, errors, roots)) return false;
    for (auto& r : roots) world.add_root_detached(scene, std::move(r));
    return true;
}

bool load_scene_file(World& world, Scene& scene, const std::string& file, LoadErrors* errors) {
    std::string text, why;
    if (!read_content(file, text, why)) {
        std::string line = file + ":0: " + why;
        Log::error(line);
        if (errors) errors->lines.push_back(line);
        return false;
    }
    return load_scene_text(world, scene, text, file, errors);
}

bool build_objects_from_text(World& world, const std::string& text, const std::string& name, const BuildHooks& hooks,
                             LoadErrors* errors, std::vector<std::unique_ptr<GameObject>>& out) {
    // Logging is off, so errors reach only the list passed in; the caller must report them, as
    // load_template does for its loaders. With a null list their text is lost.
    return build_text(world, text, name, errors, out, hooks, false);
}

namespace {
// Built on first use, so loaders may be registered during static initialization.
std::vector<std::pair<std::string, TemplateLoader>>& template_loaders() {
    static std::vector<std::pair<std::string, TemplateLoader>> loaders;
    return loaders;
}
}  // namespace

// Registering an ending again replaces its loader in place. load_template takes the first ending
// that fits, so where one ending is the tail of another the longer must be registered first.
void register_template_loader(const std::string& extension, TemplateLoader loader) {
    for (auto& [ext, l] : template_loaders())
        if (ext == extension) {
            l = std::move(loader);
            return;
        }
    template_loaders().emplace_back(extension, std::move(loader));
}

// Returns the world's prototype for a file, loading it on first use; the world owns it, and
// callers clone it. Null means refused, and a refused file is not tried again. Because the mark is
// set before the file is read, a template that places itself, directly or through others, meets
// its own mark and fails instead of recursing without end.
const GameObject* load_template(World& world, const std::string& file, LoadErrors* errors) {
    if (const GameObject* t = world.find_template(file)) return t;
    if (world.template_refused(file)) {
        if (errors) errors->lines.push_back(file + ":0: refused earlier (see above)");
        return nullptr;
    }
    // Remembered as refused until it loads, so each bad template is reported once.
    world.add_template(file, nullptr);
    for (const auto& [ext, loader] : template_loaders()) {
        // An ends-with test. For cave.level and .level the last 6 of 10 characters are compared,
        // from position 4. The size check comes first because the subtraction would wrap for a
        // shorter name.
        if (file.size() < ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0) continue;
        std::string text, why;
        if (!read_content(file, text, why)) {
            std::string line = file + ":0: " + why;
            Log::error(line);
            if (errors) errors->lines.push_back(line);
            return nullptr;
        }
        LoadErrors own;
        // Without a list from the caller a local one takes its place, as the count below needs
        // something to measure.
        LoadErrors& errs = errors ? *errors : own;
        // The caller's list may already hold lines, so only growth beyond this point counts
        // against the loader, and only the new lines are logged.
        std::size_t before = errs.lines.size();
        auto proto = loader(world, text, file, errs);
        // An object that comes with errors is refused as well; a half-read prototype would spoil
        // each instance cloned from it.
        if (!proto || errs.lines.size() != before) {
            for (std::size_t i = before; i < errs.lines.size(); ++i) Log::error(errs.lines[i]);
            return nullptr;
        }
        // Replaces the refused mark set above and hands the prototype over to the world.
        world.add_template(file, std::move(proto));
        return world.find_template(file);
    }
    std::string text, why;
    if (!read_content(file, text, why)) {
        std::string line = file + ":0: " + (why == "cannot read the file" ? "cannot read the template" : why);
        Log::error(line);
        if (errors) errors->lines.push_back(line);
        return nullptr;
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    // build_text has logged the errors. The refused mark stays, so later instances fail quickly
    // without reading the file again.
    if (!build_text(world, text, file, errors, roots)) return nullptr;
    // An instance is a clone of one object, so there must be exactly one root. An empty file
    // builds without errors but has 0 roots and is refused here.
    if (roots.size() != 1) {
        std::string line = file + ":1: a template holds exactly one root object, this one has " + std::to_string(roots.size());
        Log::error(line);
        if (errors) errors->lines.push_back(line);
        return nullptr;
    }
    world.add_template(file, std::move(roots[0]));
    return world.find_template(file);
}

// ---------------------------------------------------------------- dump

namespace {

// The writing counterpart of FileContext: it turns references into text and looks nothing up.
class DumpContext : public FieldContext {
public:
    Object* resolve(const Value&) override { return nullptr; }
    void write_ref(Value& out, const Object* target) override {
        if (!target) {
            out = Value{};
            return;
        }
        out = Value{};
        out.kind = Value::Kind::ref;
        // Gives path or path:Type, the same form resolve() takes apart, without the @. A target
        // that is neither an object nor a component leaves the text empty.
        if (auto* o = dynamic_cast<const GameObject*>(target)) out.text = o->path();
        else if (auto* c = dynamic_cast<const Component*>(target)) out.text = c->object().path() + ":" + c->type_name();
    }
    void error(int, const std::string&) override {}
};

// Takes the object as non-const because a component has a single fields() method for both reading
// and writing.
Value dump_object(GameObject& o, DumpContext& ctx) {
    Value v = Value::make_record();
    v.set("path", Value::make_string(o.path()));
    v.set("active", Value::make_bool(o.active_in_hierarchy()));
    v.set("active_self", Value::make_bool(o.active_self()));
    v.set("tag", Value::make_string(o.tag()));
    v.set("layer", Value::make_number(o.layer(), true));
    Vec3 p = o.position();
    Value pos = Value::make_tuple();
    for (float c : {p.x, p.y, p.z}) pos.items.push_back(Value::make_number(c, false));
    v.set("position", pos);
    Value comps = Value::make_list();
    for (const auto& c : o.components()) {
        Value cv = Value::make_record();
        cv.set("type", Value::make_string(c->type_name()));
        cv.set("enabled", Value::make_bool(c->enabled()));
        Value fields = Value::make_record();
        // The same fields() that reads a scene file fills this record in write mode, so a field
        // added there appears in the dump by itself.
        Fields f(Fields::Mode::write, fields, ctx, c->type_name());
        c->fields(f);
        cv.set("fields", std::move(fields));
        comps.items.push_back(std::move(cv));
    }
    v.set("components", std::move(comps));
    return v;
}

// Makes a flat list with the parent ahead of its children; the nesting shows only in each object's
// path.
void dump_tree(GameObject& o, DumpContext& ctx, Value& list) {
    list.items.push_back(dump_object(o, ctx));
    for (const auto& c : o.children()) dump_tree(*c, ctx, list);
}

}  // namespace

std::string dump_world_json(World& world) {
    DumpContext ctx;
    Value root = Value::make_record();
    root.set("scene", Value::make_string(world.active_scene().name()));
    root.set("time", Value::make_number(world.time(), false));
    // A double holds whole numbers exactly up to 2^53, far more frames than a run can reach.
    root.set("frame", Value::make_number(static_cast<double>(world.frame_count()), true));
    Value objects = Value::make_list();
    // Persistent objects come first, then those of the active scene, in the same list.
    for (Scene* s : {&world.persistent_scene(), &world.active_scene()})
        for (const auto& r : s->roots()) dump_tree(*r, ctx, objects);
    root.set("objects", std::move(objects));
    std::string out;
    write_json(out, root, 1);
    out.push_back('\n');
    return out;
}

}  // namespace qs
