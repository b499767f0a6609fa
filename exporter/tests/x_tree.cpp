/*
 * Parses text .X by recursive descent. Tokens cuts the text into words, braces and quoted strings;
 * parse_x_text checks the header and reads the top-level objects, and parse_body fills each node,
 * calling itself for nested ones. Malformed input ends in std::runtime_error. The lookup methods
 * then search one level of the finished tree.
 */
#include "x_tree.h"

#include <cctype>
#include <stdexcept>

namespace fixture {
namespace {

// Holds a view, not a copy, so the text must outlive it.
class Tokens {
public:
    explicit Tokens(std::string_view text) : text_(text) {}

    // The next token: "{", "}", a quoted string or a word; separators are skipped.
    std::string next() {
        while (position_ < text_.size() && is_gap(text_[position_])) ++position_;
        // An empty token means the end of the text and nothing else, since a quoted "" keeps its
        // two quotes.
        if (position_ >= text_.size()) return {};
        size_t start = position_;
        char c = text_[position_];
        if (c == '{' || c == '}') {
            ++position_;
        } else if (c == '"') {
            // The search starts past the opening quote. Separators and braces inside the quotes
            // stay in the token, and a backslash does not escape a quote.
            position_ = text_.find('"', position_ + 1);
            if (position_ == std::string_view::npos) throw std::runtime_error("unterminated string");
            ++position_;
        } else {
            // A brace also ends a word, so "Mesh{" gives "Mesh" and then "{".
            while (position_ < text_.size() && !is_gap(text_[position_]) && text_[position_] != '{' &&
                   text_[position_] != '}')
                ++position_;
        }
        return std::string(text_.substr(start, position_ - start));
    }

    // Scans forward and then restores the position: peek() is the next token, peek(1) the one
    // after it.
    std::string peek(size_t ahead = 0) {
        size_t saved = position_;
        std::string token;
        for (size_t i = 0; i <= ahead; ++i) token = next();
        position_ = saved;
        return token;
    }

private:
    static bool is_gap(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == ','; }

    std::string_view text_;
    size_t position_ = 0;
};

bool is_word(const std::string& token) { return !token.empty() && token != "{" && token != "}"; }

// Object types start with a letter; values are numbers or quoted strings.
bool is_type(const std::string& token) { return !token.empty() && std::isalpha(static_cast<unsigned char>(token[0])); }

// Expects the opening brace to be consumed already and returns once the matching closing brace has
// been.
void parse_body(Tokens& tokens, XNode& node) {
    for (std::string token = tokens.next(); token != "}"; token = tokens.next()) {
        if (token.empty()) throw std::runtime_error("object " + node.type + " is not closed");
        if (token == "{") {
            node.references.push_back(tokens.next());
            if (tokens.next() != "}") throw std::runtime_error("malformed reference in " + node.type);
        } else if (is_type(token) && (tokens.peek() == "{" || (is_word(tokens.peek()) && tokens.peek(1) == "{"))) {
            // The reference stays valid through the recursion, which grows child.children and not
            // the vector that holds child.
            XNode& child = node.children.emplace_back();
            child.type = token;
            if (tokens.peek() != "{") child.name = tokens.next();
            tokens.next();
            parse_body(tokens, child);
        } else {
            // A word with no brace after it or after the following word also lands here, not only
            // numbers and strings.
            node.values.push_back(token);
        }
    }
}

}  // namespace

// The pointers lead into children, so they last only while that vector is neither changed nor
// destroyed.
std::vector<const XNode*> XNode::all(std::string_view child_type) const {
    std::vector<const XNode*> found;
    for (const XNode& child : children) {
        if (child.type == child_type) found.push_back(&child);
    }
    return found;
}

const XNode& XNode::one(std::string_view child_type) const {
    std::vector<const XNode*> found = all(child_type);
    if (found.size() != 1)
        throw std::runtime_error(type + " " + name + " has " + std::to_string(found.size()) + " " +
                                 std::string(child_type) + " objects, expected one");
    return *found.front();
}

// When several frames share the name, the first in file order is returned.
const XNode& XNode::frame(std::string_view frame_name) const {
    for (const XNode* child : all("Frame")) {
        if (child->name == frame_name) return *child;
    }
    throw std::runtime_error(type + " " + name + " has no frame " + std::string(frame_name));
}

XNode parse_x_text(const std::string& text) {
    const std::string header = "xof 0303txt 0032\n";
    if (text.compare(0, header.size(), header) != 0) throw std::runtime_error("the text .X header is missing");
    // Nodes store their own strings, so the tree does not depend on text after the return.
    Tokens tokens(std::string_view(text).substr(header.size()));
    XNode file;
    file.type = "file";
    while (!tokens.peek().empty()) {
        XNode& child = file.children.emplace_back();
        child.type = tokens.next();
        // The name is optional: "Mesh {" leaves it empty, "Frame Body {" sets it to Body.
        if (tokens.peek() != "{") child.name = tokens.next();
        if (tokens.next() != "{") throw std::runtime_error("object " + child.type + " has no body");
        parse_body(tokens, child);
    }
    return file;
}

}  // namespace fixture
