#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "driver/script.h"
#include "support.h"

using namespace quadrivo;
using namespace testing_support;

namespace {

struct ScriptRun {
    int code;
    std::string out, err;
};

ScriptRun run(Session& session, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    int code = runScript(in, session, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(Driver, DumpAfterStartUpShowsTheMainMenuWithTimeAndObjects) {
    TempDir docs, temp;
    Session session(optionsFor(docs, temp));
    ScriptRun r = run(session, "# start-up, then the menu\nwait 4200\ndump\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"scene\":\"mainmenu\""), std::string::npos) << r.out;
    EXPECT_EQ(r.out.rfind("{\"t\":4200,", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\"objects\":{"), std::string::npos);
    EXPECT_NE(r.out.find("\"audio\":["), std::string::npos);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
}

TEST(Driver, BadLinesStopWithCodeTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 10\nfly 3\n", "line 2"},
        {"wait ten\n", "line 1"},
        {"tap 1\n", "line 1"},
        {"dump\n\nswipe 1 2 3 x\n", "line 3"},
        {"touch sideways 1 2\n", "line 1"},
        {"key home\n", "line 1"},
        {"key left sideways\n", "line 1"},
        {"goto nowhere\n", "line 1"},
        {"wait -5\n", "line 1"},
    };
    for (const Case& c : cases) {
        TempDir docs, temp;
        Session session(optionsFor(docs, temp));
        ScriptRun r = run(session, c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " -> " << r.err;
    }
}

TEST(Driver, InputLinesAdvanceFrameByFrame) {
    TempDir docs, temp;
    Session session(optionsFor(docs, temp));
    ASSERT_EQ(run(session, "wait 100\ntap 10 10\nkey back\nkey back down\nkey back up\nkey left\nkey up down\n").code,
              0);
    // 100 ms is six frames; tap and a key take two each, the phases one each.
    EXPECT_NEAR(session.now(), 15 * 1000.0 / 60.0, 1e-6);
}

TEST(Driver, TheProgramRunsHeadlessFromAScriptAndRefusesAMissingOne) {
    TempDir docs, temp;
    std::string base = std::string(QUADRIVO_BINARY) + " --headless --documents " + docs.path().string() +
                       " --temp " + temp.path().string();
    auto shell = [](const std::string& cmd, std::string& out) {
        FILE* p = popen(cmd.c_str(), "r");
        char buf[4096];
        for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        return WEXITSTATUS(pclose(p));
    };
    std::string out;
    EXPECT_EQ(shell("printf 'wait 4200\\ndump\\n' | " + base + " --script - 2>/dev/null", out), 0);
    EXPECT_NE(out.find("\"scene\":\"mainmenu\""), std::string::npos) << out;
    std::size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(docs.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 66u);
    EXPECT_EQ(readFile(temp / "myfile.txt"), "0");
    out.clear();
    EXPECT_EQ(shell(base + " --script " + (docs / "no-such-script").string() + " 2>&1", out), 2);
    EXPECT_NE(out.find("no-such-script"), std::string::npos) << out;
}
