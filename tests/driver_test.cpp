#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>
#include <thread>

#include "driver/script.h"
#include "support.h"

using namespace quadrivo;
using namespace testing_support;

namespace {

struct ScriptRun {
    int code;
    std::string out, err;
};

// Runs a shell command; its exit code, and what it wrote to standard output.
int shellRun(const std::string& command, std::string& output) {
    FILE* p = popen(command.c_str(), "r");
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
        {"wait 1e12\n", "line 1: wait longer than a day"},
        {"wait 86400001\n", "line 1: wait longer than a day"},
        {"dump\nshot /dev/full\n", "line 2: cannot write the picture"},
        {"wait 10\n\xEF\xBB\xBFwait 10\n", "line 2"},  // a byte-order mark is only skipped before line 1
    };
    for (const Case& c : cases) {
        TempDir docs, temp;
        Session session(optionsFor(docs, temp));
        ScriptRun r = run(session, c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << " -> " << r.err;
    }
}

namespace {

// One endless line, counted as it is read.
struct EndlessLine : std::streambuf {
    std::size_t given = 0;
    char block[4096];
    EndlessLine() { std::fill(std::begin(block), std::end(block), 'x'); }
    int_type underflow() override {
        given += sizeof block;
        setg(block, block, block + sizeof block);
        return 'x';
    }
};

}  // namespace

// A line may be 4096 bytes long; a longer one is not read further, so even
// one that never ends stops the run at once.
TEST(Driver, ALineLongerThan4096BytesStopsWithCodeTwoAndIsNotReadOn) {
    TempDir docs, temp;
    Session session(optionsFor(docs, temp));
    const std::string longest = "wait 10 #" + std::string(4096 - 9, 'x');
    ScriptRun r = run(session, "wait 10\n" + longest + "\nwait 10");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NEAR(session.now(), 30, engine::Runtime::kFrameMs);
    r = run(session, "wait 10\n" + longest + "x\nwait 10\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "line 2: longer than 4096 bytes\n");
    // The line end is not counted, in either spelling.
    r = run(session, "wait 10\r\n" + longest + "\r\nwait 10\r\n");
    EXPECT_EQ(r.code, 0) << r.err;
    r = run(session, "wait 10\r\n" + longest + "x\r\nwait 10\r\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "line 2: longer than 4096 bytes\n");

    EndlessLine endless;
    std::istream in(&endless);
    std::ostringstream out, err;
    EXPECT_EQ(runScript(in, session, out, err), 2);
    EXPECT_EQ(err.str(), "line 1: longer than 4096 bytes\n");
    EXPECT_LE(endless.given, 2u * sizeof endless.block);
}

TEST(Driver, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    TempDir docs, temp;
    Session session(optionsFor(docs, temp));
    ScriptRun r = run(session, "\xEF\xBB\xBFwait 100\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NEAR(session.now(), 100, engine::Runtime::kFrameMs);
}

TEST(Driver, InputLinesAdvanceFrameByFrame) {
    TempDir docs, temp;
    Session session(optionsFor(docs, temp));
    ASSERT_EQ(run(session, "wait 100\ntap 10 10\nkey back\nkey back down\nkey back up\nkey left\nkey up down\n").code,
              0);
    // 100 ms is six frames; tap and a key take two each, the phases one each.
    EXPECT_NEAR(session.now(), 15 * engine::Runtime::kFrameMs, 1e-6);
}

TEST(Driver, TheProgramRunsHeadlessFromAScriptAndRefusesAMissingOne) {
    TempDir docs, temp;
    std::string base = std::string(QUADRIVO_BINARY) + " --headless --documents " + docs.path().string() +
                       " --temp " + temp.path().string();
    auto shell = shellRun;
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
    out.clear();
    EXPECT_EQ(shell(base + " --script " + temp.path().string() + " 2>&1", out), 2);  // a folder
    EXPECT_NE(out.find(temp.path().string()), std::string::npos) << out;
}

// The command line: --help and --version answer on standard output with
// code 0; a wrong argument is told on standard error with code 2.
TEST(Driver, TheCommandLineHelpsOnStandardOutputAndRefusesWrongArgumentsOnStandardError) {
    TempDir dir;
    const std::string err = (dir / "err").string();
    struct Answer {
        int code;
        std::string out, err;
    };
    auto call = [&](const std::string& args) {
        Answer a;
        a.code = shellRun(std::string(QUADRIVO_BINARY) + " " + args + " 2>" + err, a.out);
        a.err = readFile(err);
        return a;
    };

    for (const char* help : {"--help", "-h", "--documents /nowhere --help"}) {
        SCOPED_TRACE(help);
        const Answer a = call(help);
        EXPECT_EQ(a.code, 0);
        EXPECT_EQ(a.err, "");
        EXPECT_EQ(a.out.rfind("usage: quadrivo ", 0), 0u) << a.out;
        for (const char* word :
             {"--headless", "--documents DIR", "--temp DIR", "--display WxH", "--assets DIR", "--script FILE",
              "--help", "--version", "QUADRIVO_DOCUMENTS", "arrow keys", "Escape", "F11",
              "~/.local/share/Quadrivo/quadrivo/", "\n  wait MS ", "\n  tap X Y ", "\n  swipe X1 Y1 X2 Y2 ",
              "\n  touch began|moved|ended X Y ", "\n  key back|left|right|up|down ", "\n  key KEY down|up ",
              "\n  goto SCENE ", "\n  dump ", "\n  shot FILE ", "\n  # "})
            EXPECT_NE(a.out.find(word), std::string::npos) << "the help does not name " << word;
    }
    const Answer version = call("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "quadrivo " QUADRIVO_VERSION "\n");
    EXPECT_EQ(version.err, "");

    // Nothing runs: the saves folder named before the bad argument is never made.
    const std::string docs = (dir / "docs").string();
    for (const char* wrong : {"--frobnicate", "--display 640", "--display 0x960", "--documents", "-x --help"}) {
        SCOPED_TRACE(wrong);
        const Answer a = call("--documents " + docs + " " + wrong);
        EXPECT_EQ(a.code, 2);
        EXPECT_EQ(a.out, "");
        EXPECT_EQ(a.err.rfind("quadrivo: ", 0), 0u) << a.err;
        EXPECT_NE(a.err.find("usage: quadrivo "), std::string::npos) << a.err;
        EXPECT_FALSE(std::filesystem::exists(docs));
    }

    // An answer that cannot be written is no success.
    std::string none;
    EXPECT_EQ(shellRun(std::string(QUADRIVO_BINARY) + " --help >/dev/full 2>" + err, none), 1);
    EXPECT_NE(readFile(err).find("cannot write"), std::string::npos) << readFile(err);
}

namespace {

// The game run headless as a process of its own, its private folders under
// a temporary directory of the test's, its script fed through a pipe.
struct HeadlessProcess {
    TempDir ownTmpdir;
    std::filesystem::path tmpdir;  // where its private folders go: its own unless given
    pid_t pid = -1;
    int script = -1;   // its standard input
    FILE* out = nullptr;  // its standard output

    explicit HeadlessProcess(const std::vector<std::string>& extra = {}, const std::filesystem::path& base = {})
        : tmpdir(base.empty() ? ownTmpdir.path() : base) {
        int in[2], o[2];
        if (pipe(in) != 0 || pipe(o) != 0) return;
        std::vector<std::string> args = {QUADRIVO_BINARY, "--headless", "--script", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(o[1], 1);
            close(in[0]), close(in[1]), close(o[0]), close(o[1]);
            setenv("TMPDIR", tmpdir.c_str(), 1);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(o[1]);
        script = in[1];
        out = fdopen(o[0], "r");
    }
    ~HeadlessProcess() {
        if (script >= 0) close(script);
        if (out) fclose(out);
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    void send(const std::string& text) { ASSERT_EQ(write(script, text.data(), text.size()), (ssize_t)text.size()); }
    std::string line() {
        char buf[1 << 16];
        return fgets(buf, sizeof buf, out) ? buf : "";
    }
    // Its exit status; gives up (and kills it) after ten seconds.
    int finish() {
        int status = 0;
        for (int i = 0; i < 1000; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "the run did not end";
        return -1;
    }
    std::set<std::filesystem::path> folders() const {
        return {std::filesystem::directory_iterator(tmpdir), std::filesystem::directory_iterator()};
    }
    std::size_t foldersLeft() const { return folders().size(); }
};

}  // namespace

// A stop asked by a signal ends the run between two frames or while it
// waits for its next line, and its private folders go with it.
TEST(Driver, ASignalledRunRemovesItsPrivateFolders) {
    struct Case {
        int signal;
        const char* then;  // what the run is busy with when the signal comes
    };
    for (const Case& c : {Case{SIGTERM, ""}, Case{SIGINT, "wait 86400000\n"}}) {
        SCOPED_TRACE(c.signal);
        HeadlessProcess p;
        ASSERT_GT(p.pid, 0);
        p.send(std::string("wait 100\ndump\n") + c.then);
        EXPECT_NE(p.line().find("\"t\":100"), std::string::npos);
        EXPECT_EQ(p.foldersLeft(), 2u);  // documents and temporary
        kill(p.pid, c.signal);
        int status = p.finish();
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        EXPECT_EQ(p.foldersLeft(), 0u);
    }
}

// A run killed outright leaves its private folders behind; the next start
// in the same temporary base removes them, and not a running game's.
TEST(Driver, TheFoldersOfAKilledRunGoAtTheNextStart) {
    auto started = [](HeadlessProcess& p) {
        p.send("wait 100\ndump\n");
        return p.line().find("\"t\":100") != std::string::npos;
    };
    HeadlessProcess killed;
    ASSERT_TRUE(started(killed));
    const std::set<std::filesystem::path> killedOnes = killed.folders();
    ASSERT_EQ(killedOnes.size(), 2u);  // documents and temporary
    HeadlessProcess running({}, killed.tmpdir);
    ASSERT_TRUE(started(running));
    kill(killed.pid, SIGKILL);
    killed.finish();
    ASSERT_EQ(killed.foldersLeft(), 4u);

    HeadlessProcess next({}, killed.tmpdir);
    ASSERT_TRUE(started(next));
    const std::set<std::filesystem::path> now = next.folders();
    EXPECT_EQ(now.size(), 4u);  // the running game's and its own
    for (const auto& f : killedOnes) EXPECT_EQ(now.count(f), 0u) << f;
}

TEST(Driver, AFailedStartRemovesItsPrivateFolders) {
    HeadlessProcess p({"--documents", "/proc/self/no/such/folder"});
    ASSERT_GT(p.pid, 0);
    int status = p.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_EQ(p.foldersLeft(), 0u);
}

// One running game per saves folder. A second start, headless or windowed,
// ends at once with code 1 and touches nothing there, not even what looks
// like the leftover of a cut save: it may be the first game's save in
// progress. Once the first has ended, the next start removes it.
TEST(Driver, ASecondGameOnTheSameSavesEndsAtOnceTouchingNothing) {
    TempDir docs, temp, scripts;
    HeadlessProcess first({"--documents", docs.path().string()});
    ASSERT_GT(first.pid, 0);
    first.send("wait 100\ndump\n");
    ASSERT_NE(first.line().find("\"t\":100"), std::string::npos) << "the first game has started";
    const std::string inProgress = ".lev1highscore.txt.AbC123";
    writeFile(docs / inProgress, "55");
    writeFile(scripts / "wait.txt", "wait 100\n");
    const std::string game = std::string(QUADRIVO_BINARY) + " --documents " + docs.path().string() + " --temp " +
                             temp.path().string();
    // The windowed game on SDL's dummy video driver: a game that did not
    // stop would run until the timeout.
    for (const std::string& second : {game + " --headless --script " + (scripts / "wait.txt").string(),
                                      "SDL_VIDEODRIVER=dummy timeout 20 " + game}) {
        SCOPED_TRACE(second);
        std::string said;
        EXPECT_EQ(shellRun(second + " 2>&1", said), 1);
        EXPECT_NE(said.find("quadrivo: the saves in " + docs.path().string() + " are in use by another running game"),
                  std::string::npos)
            << said;
        EXPECT_EQ(readFile(docs / inProgress), "55");
        EXPECT_FALSE(std::filesystem::exists(temp / "myfile.txt"));
    }
    close(first.script);
    first.script = -1;
    int status = first.finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    std::string said;
    EXPECT_EQ(shellRun(game + " --headless --script " + (scripts / "wait.txt").string() + " 2>&1", said), 0) << said;
    EXPECT_FALSE(std::filesystem::exists(docs / inProgress));
}

// Where no display answers, SDL would fall back to drawing off screen: the
// windowed game says that it has nowhere to show and ends, at once.
TEST(Driver, AWindowedGameWithNoDisplayToShowOnSaysSoAndEnds) {
    TempDir docs, temp;
    std::string said;
    const int code = shellRun("env -u SDL_VIDEODRIVER DISPLAY=:9999 WAYLAND_DISPLAY=none timeout 20 " +
                                  std::string(QUADRIVO_BINARY) + " --documents " + docs.path().string() +
                                  " --temp " + temp.path().string() + " 2>&1",
                              said);
    EXPECT_EQ(code, 1) << said;
    EXPECT_NE(said.find("quadrivo: no display to show the window on (DISPLAY is :9999)"), std::string::npos) << said;
}

// A hangup (the session that started the game ends) ends the windowed game
// by that signal, once its private temporary folder is gone.
TEST(Driver, AWindowedGameEndsOnAHangupLeavingNoPrivateFolder) {
    TempDir docs, tmp, logs;
    const std::string log = (logs / "game.log").string();
    std::string said;
    shellRun("TMPDIR=" + tmp.path().string() + " SDL_VIDEODRIVER=dummy timeout 60 " + QUADRIVO_BINARY +
                 " --documents " + docs.path().string() + " >" + log + " 2>&1 & pid=$!; "
                 "for i in $(seq 400); do grep -q '^window:' " + log + " && break; sleep 0.05; done; "
                 "kill -HUP $pid; wait $pid; echo $?",
             said);
    EXPECT_EQ(said, std::to_string(128 + SIGHUP) + "\n") << readFile(log);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "a private folder was left in " << tmp.path();
}

// A file size limit is a write error like a full disk: each save that does
// not fit says so and play goes on; a picture that does not fit ends the run
// with code 2. (sh counts the limit in blocks of 512 bytes.)
TEST(Driver, UnderAFileSizeLimitSavesFailAloudAndAPictureEndsTheRun) {
    TempDir docs, temp, scripts;
    { Session filled(optionsFor(docs, temp)); }
    writeFile(scripts / "win.txt", std::string(kWinLevelOneScript) + "dump\n");
    writeFile(scripts / "shot.txt", "wait 100\nshot " + (scripts / "shot.png").string() + "\n");
    const std::string game = std::string(QUADRIVO_BINARY) + " --headless --documents " + docs.path().string() +
                             " --temp " + temp.path().string() + " --script ";

    std::string said;
    EXPECT_EQ(shellRun("ulimit -f 0; exec " + game + (scripts / "win.txt").string() + " 2>&1", said), 0) << said;
    EXPECT_NE(said.find("\"pausebtnval\":2"), std::string::npos) << "the level was won: " << said;
    EXPECT_NE(said.find("cannot save " + (docs / "saves.journal").string() + ": File too large"), std::string::npos)
        << said;
    EXPECT_NE(said.find("progress not saved at the end of the run, in " + docs.path().string() +
                        ": lev1highscore.txt (5571), lev1starscore.txt (3000); they are lost"),
              std::string::npos)
        << said;
    EXPECT_EQ(readFile(docs / "lev1highscore.txt"), "0");
    EXPECT_EQ(readFile(docs / "lev1starscore.txt"), "-1");

    said.clear();
    EXPECT_EQ(shellRun("ulimit -f 1; exec " + game + (scripts / "shot.txt").string() + " 2>&1", said), 2) << said;
    EXPECT_NE(said.find("line 2: cannot write the picture"), std::string::npos) << said;
}

// A picture that cannot be written whole (a file size limit, as a full disk)
// fails the run and leaves no file: neither a new one nor an older one cut
// short. One the run could not even open stays as it was.
TEST(Driver, AShotThatCannotBeWrittenWholeLeavesNoFile) {
    TempDir docs, temp, out;
    Session session(optionsFor(docs, temp));
    writeFile(out / "older.png", "an older picture");
    ScriptRun r;
    {
        SizeLimit limit(1000);
        r = run(session, "wait 100\nshot " + (out / "new.png").string() + "\n");
        EXPECT_EQ(r.code, 2);
        r = run(session, "shot " + (out / "older.png").string() + "\n");
        EXPECT_EQ(r.code, 2);
    }
    EXPECT_NE(r.err.find("cannot write the picture"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out / "new.png"));
    EXPECT_FALSE(std::filesystem::exists(out / "older.png"));

    writeFile(out / "kept.png", "kept");
    std::filesystem::permissions(out / "kept.png", std::filesystem::perms::owner_read);
    if (geteuid() != 0) {
        r = run(session, "shot " + (out / "kept.png").string() + "\n");
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(readFile(out / "kept.png"), "kept");
    }
    r = run(session, "shot " + (out / "whole.png").string() + "\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_GT(std::filesystem::file_size(out / "whole.png"), 1000u);
}
