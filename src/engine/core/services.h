// System services and banner advertising.
#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/clock.h"

namespace engine {

enum class Environment { Device, Simulator };

class System {
public:
    virtual ~System() = default;
    virtual void hideStatusBar() {}
    // Opens an http or https address with the desktop's opener; anything
    // else is refused. Returns whether the opener was started.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void requestExit() = 0;
    virtual bool exitRequested() const = 0;
    virtual Environment environment() const = 0;
    // Whole seconds of the injected monotonic clock.
    virtual long long seconds() const = 0;
};

// The desktop system: the runtime's clock, the real opener. The windowed game
// is the device, the headless driver the simulator.
class DesktopSystem : public System {
public:
    DesktopSystem(const Clock& clock, Environment env) : clock_(clock), env_(env) {}
    // Hands {"xdg-open", url} to the launcher; nothing for an address that
    // isOpenableUrl refuses.
    bool openUrl(const std::string& url) override;
    void requestExit() override { exit_ = true; }
    bool exitRequested() const override { return exit_; }
    Environment environment() const override { return env_; }
    long long seconds() const override;
    // Starts the opener; spawnDetached unless a test puts its own here to see
    // what would be started.
    std::function<bool(const std::vector<std::string>& argv)> launcher;

private:
    const Clock& clock_;
    Environment env_;
    bool exit_ = false;
};

// Whether an address may be handed to the opener: http:// or https://
// followed by something, no blanks or control characters, no leading dash.
bool isOpenableUrl(const std::string& url);

// Starts argv[0], found on the PATH, with these arguments and no shell in
// between; does not wait for it, and reaps it when it ends. Returns whether
// it could be started.
bool spawnDetached(const std::vector<std::string>& argv);

// One event of the ad provider, as the listener sees it.
struct AdEvent {
    std::string name = "adsRequest";
    std::string provider;
    std::string response;
    bool isError = false;
    std::string phase;  // "shown" or "failed"
    std::string type;   // the ad type asked for, "banner"
};

// Banner advertising. The console provider never touches the network: it
// logs every call and answers a show with one event, delivered on the next
// frame. A show with no ad unit identifier is answered with an error event,
// once after each init: the listener may ask again on an error, and the
// answers stop there rather than repeat every frame.
class Ads {
public:
    using Listener = std::function<void(const AdEvent&)>;
    using Log = std::function<void(const std::string& line)>;
    explicit Ads(Log log) : log_(std::move(log)) {}
    void init(const std::string& provider, const std::string& appId, Listener listener);
    void show(const std::string& type, double x, double y, const std::string& appId, bool testMode);
    void hide();
    bool bannerShown() const { return shown_; }
    // Delivers the events that the shows since the last call answered.
    void deliverPending();

private:
    void log(const std::string& line) const {
        if (log_) log_(line);
    }

    Log log_;
    Listener listener_;
    std::string provider_;
    bool shown_ = false;
    bool errorAnswered_ = false;
    std::vector<AdEvent> pending_;
};

// A table as the console dump shows it: fields in order, each a text, a
// flag, a number or a nested table.
struct PrintTable {
    struct Field;
    std::string identity;  // the first line reads "table: <identity> {"
    std::vector<Field> fields;
};
struct PrintTable::Field {
    std::string name;
    std::variant<std::string, bool, double, PrintTable> value;
};

// The console dump of a table: the first line "table: <identity> {", one
// line a field, "[name] => value", texts between double quotes, a nested
// table opening a block of its own indented one step further, a closing "}"
// and an empty line. Every line ends with a line end.
std::string printR(const PrintTable& table);
std::string printR(const AdEvent& event);

}  // namespace engine
