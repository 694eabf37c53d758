/*
 * Builds percent-encoded text and mailto links byte by byte, so UTF-8 passes through without being
 * decoded.
 */
#include "util/Uri.h"

namespace Uri {

namespace {

// Explicit ASCII ranges keep the result independent of the C locale.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

void AppendEscaped(std::string& out, unsigned char c) {
    constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    // High half first: byte 0xE9 becomes %E9.
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    std::string out;
    // Three characters per byte is the worst case, so the string does not grow again.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // A signed char could be negative and index outside the hex digits.
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c))
            out += ch;
        else
            AppendEscaped(out, c);
    }
    return out;
}

std::string MailtoLink(std::string_view address, std::string_view subject, std::string_view body) {
    std::string encodedBody;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n') continue;  // CR LF is one break
        encodedBody +=
            body[i] == '\n' || body[i] == '\r' ? std::string("%0D%0A") : PercentEncode(body.substr(i, 1));
    }
    // The address goes in unencoded, so it must already suit a link.
    return "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject) + "&body=" + encodedBody;
}

}  // namespace Uri
