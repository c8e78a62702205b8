#include "driver/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/session.h"

namespace quadrivo {

namespace {

// A wait longer than this is a mistake in the script, not a session to run.
constexpr double kLongestWaitMs = 86400000;  // one day

// No script line needs more; a longer one is not read any further.
constexpr std::size_t kLongestLine = 4096;

enum class Read { Line, End, TooLong };

// The next line without its line end (LF, or CR LF), read no further than
// kLongestLine bytes of the line itself. A last line with no line end still
// counts. A read error ends the script with the stream's bad bit set, as
// std::getline leaves it.
Read nextLine(std::istream& in, std::string& line) {
    line.clear();
    std::istream::sentry ready(in, true);
    if (!ready) return Read::End;
    try {
        std::streambuf& buf = *in.rdbuf();
        for (;;) {
            const auto c = buf.sbumpc();
            if (c == std::char_traits<char>::eof()) {
                in.setstate(line.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
                return line.empty() ? Read::End : Read::Line;
            }
            if (c == '\n') return Read::Line;
            if (line.size() == kLongestLine) {
                // The line end is no part of the line, in either spelling.
                if (c == '\r' && buf.sgetc() == '\n') {
                    buf.sbumpc();
                    return Read::Line;
                }
                return Read::TooLong;
            }
            line.push_back(static_cast<char>(c));
        }
    } catch (...) {
        in.setstate(std::ios::badbit);
        return Read::End;
    }
}

// The whole word must be a number: "12px" stops before the end and "1e999" is out of range. "inf"
// does parse, so the finite test is what rejects it.
bool toNumber(const std::string& s, double& v) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, v);
    return ec == std::errc() && p == end && std::isfinite(v);
}

}  // namespace

int runScript(std::istream& in, Session& session, std::ostream& out, std::ostream& err) {
    std::string line;
    int number = 0;
    // The stop request is asked before reading, so after a stop no further line is taken from the
    // input, and the run ends with 0.
    for (Read got; !session.stopRequested() && (got = nextLine(in, line)) != Read::End;) {
        ++number;
        if (got == Read::TooLong) {
            err << "line " << number << ": longer than " << kLongestLine << " bytes\n";
            return 2;
        }
        // An editor's byte-order mark is no part of the first line.
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        // The cut is made wherever the sign stands, even inside a word, so a file name given to
        // shot cannot contain one. Messages show the line as it is after the cut.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;

        auto fail = [&](const std::string& why) {
            err << "line " << number << ": " << why << ": " << line << "\n";
            return 2;
        };
        std::vector<double> n;
        // Reads words from index `from` to the end and demands exactly `count` of them, so a
        // missing or extra word is reported as a bad number too. n may be indexed only after this
        // has returned true.
        auto numbers = [&](std::size_t from, std::size_t count) {
            if (w.size() != from + count) return false;
            n.clear();
            for (std::size_t i = from; i < w.size(); ++i) {
                double v;
                if (!toNumber(w[i], v)) return false;
                n.push_back(v);
            }
            return true;
        };

        const std::string& cmd = w[0];
        if (cmd == "wait") {
            // The count is tested first because n[0] exists only once numbers() has succeeded.
            if (!numbers(1, 1) || n[0] < 0) return fail("bad number");
            if (n[0] > kLongestWaitMs) return fail("wait longer than a day");
            session.wait(n[0]);
        } else if (cmd == "tap") {
            if (!numbers(1, 2)) return fail("bad number");
            session.tap(n[0], n[1]);
        } else if (cmd == "swipe") {
            if (!numbers(1, 4)) return fail("bad number");
            session.swipe(n[0], n[1], n[2], n[3]);
        } else if (cmd == "touch") {
            if (w.size() < 2) return fail("unknown line");
            engine::TouchPhase phase;
            if (w[1] == "began") phase = engine::TouchPhase::Began;
            else if (w[1] == "moved") phase = engine::TouchPhase::Moved;
            else if (w[1] == "ended") phase = engine::TouchPhase::Ended;
            else return fail("unknown line");
            if (!numbers(2, 2)) return fail("bad number");
            session.touch(phase, n[0], n[1]);
            // A touch is only queued, so a frame must run to deliver it before the next command.
            session.step();
        } else if (cmd == "key") {
            // The keys by the names the window gives them.
            static const std::string kKeys[] = {engine::kKeyBack, engine::kKeyLeft, engine::kKeyRight,
                                                engine::kKeyUp, engine::kKeyDown};
            if (w.size() < 2 || w.size() > 3 || std::ranges::find(kKeys, w[1]) == std::end(kKeys))
                return fail("unknown line");
            if (w.size() == 2) {
                session.key(w[1]);
            } else if (w[2] == "down" || w[2] == "up") {
                session.keyPhase(w[1], w[2] == "down" ? engine::KeyPhase::Down : engine::KeyPhase::Up);
                session.step();
            } else {
                return fail("unknown line");
            }
        } else if (cmd == "goto") {
            if (w.size() != 2) return fail("unknown line");
            // Unknown names are stopped here, before the scene change is asked for.
            if (!session.game().rt().scenes().known(w[1])) return fail("unknown scene");
            session.goTo(w[1]);
        } else if (cmd == "dump") {
            if (w.size() != 1) return fail("unknown line");
            out << session.dump() << "\n";
        } else if (cmd == "shot") {
            if (w.size() != 2) return fail("unknown line");
            if (!session.shot(w[1])) return fail("cannot write the picture");
        } else {
            return fail("unknown line");
        }
    }
    out.flush();
    return 0;
}

}  // namespace quadrivo
