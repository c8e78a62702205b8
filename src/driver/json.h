// Just enough JSON writing for the driver's dump.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

namespace quadrivo::json {

// Works byte by byte on unsigned values, so the bytes of UTF-8 text from 0x80 up pass unchanged
// instead of counting as negative and falling into the control-code branch.
inline std::string quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// A number with at most four decimals, without trailing zeros.
inline std::string number(double v) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(v)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The dot ends the stripping of zeros: 100.0000 becomes "100." and then "100", not "1".
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 prints as "-0.0000" and arrives here as "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace quadrivo::json
