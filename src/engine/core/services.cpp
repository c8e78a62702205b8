#include "engine/core/services.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <thread>

namespace engine {

bool isOpenableUrl(const std::string& url) {
    auto startsWith = [&](const char* scheme) {
        std::size_t n = std::char_traits<char>::length(scheme);
        if (url.size() <= n) return false;  // the scheme alone is no address
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;  // starting with a letter, it cannot start with a dash
}

bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The signals the game ignores for its own sake (a closed output, a file
    // size limit) are the program's own again.
    posix_spawnattr_t attr;
    ::posix_spawnattr_init(&attr);
    sigset_t own;
    sigemptyset(&own);
    sigaddset(&own, SIGPIPE);
    sigaddset(&own, SIGXFSZ);
    ::posix_spawnattr_setsigdefault(&attr, &own);
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    // posix_spawnp reports a program that cannot be started, and runs it
    // directly: the arguments reach it as they are, never through a shell.
    const int failed = ::posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    ::posix_spawnattr_destroy(&attr);
    if (failed != 0) return false;
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool DesktopSystem::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    std::vector<std::string> argv{"xdg-open", url};
    return launcher ? launcher(argv) : spawnDetached(argv);
}

long long DesktopSystem::seconds() const {
    // The level clock reads this: it comes from the injected monotonic
    // clock, never from the wall clock, so that setting the system's time
    // back or forward during play cannot make a level's time negative or
    // inflate its time bonus.
    return static_cast<long long>(std::floor(clock_.nowMs() / 1000.0));
}

namespace {
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}
}  // namespace

void Ads::init(const std::string& provider, const std::string& appId, Listener listener) {
    provider_ = provider;
    listener_ = std::move(listener);
    errorAnswered_ = false;
    log("ads: init provider \"" + provider + "\" with ad unit \"" + appId + "\" (console provider, no network)");
}

void Ads::show(const std::string& type, double x, double y, const std::string& appId, bool testMode) {
    log("ads: show " + type + " at " + number(x) + ", " + number(y) + " with ad unit \"" + appId +
        "\", test mode " + (testMode ? "on" : "off"));
    AdEvent event;
    event.provider = provider_;
    event.type = type;
    if (appId.empty()) {
        if (errorAnswered_) return;
        errorAnswered_ = true;
        event.isError = true;
        event.phase = "failed";
        event.response = "no ad unit identifier configured";
    } else {
        shown_ = true;
        event.phase = "shown";
        event.response = type + " shown (console provider)";
    }
    pending_.push_back(std::move(event));
}

void Ads::hide() {
    log("ads: hide");
    shown_ = false;
    pending_.clear();
}

void Ads::deliverPending() {
    // A listener may show again: what that answers waits for the next frame.
    // It may also init again, replacing itself: the call runs on a copy.
    auto events = std::move(pending_);
    pending_.clear();
    auto listener = listener_;
    if (!listener) return;
    for (const auto& e : events) listener(e);
}

namespace {
void printFields(std::string& out, const PrintTable& table, const std::string& indent) {
    for (const auto& f : table.fields) {
        out += indent + "[" + f.name + "] => ";
        if (auto* s = std::get_if<std::string>(&f.value)) {
            out += "\"" + *s + "\"\n";
        } else if (auto* b = std::get_if<bool>(&f.value)) {
            out += *b ? "true\n" : "false\n";
        } else if (auto* d = std::get_if<double>(&f.value)) {
            out += number(*d) + "\n";
        } else {
            const auto& inner = std::get<PrintTable>(f.value);
            out += "table: " + inner.identity + " {\n";
            printFields(out, inner, indent + "  ");
            out += indent + "}\n";
        }
    }
}
}  // namespace

std::string printR(const PrintTable& table) {
    std::string out = "table: " + table.identity + " {\n";
    printFields(out, table, "  ");
    out += "}\n\n";
    return out;
}

std::string printR(const AdEvent& e) {
    return printR(PrintTable{e.name,
                             {{"name", e.name},
                              {"provider", e.provider},
                              {"response", e.response},
                              {"isError", e.isError},
                              {"phase", e.phase},
                              {"type", e.type}}});
}

}  // namespace engine
