// System services and banner advertising.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "clock.h"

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

// The desktop system: the runtime's clock, the real opener.
class DesktopSystem : public System {
public:
    DesktopSystem(const Clock& clock, Environment env) : clock_(clock), env_(env) {}
    bool openUrl(const std::string& url) override;
    void requestExit() override { exit_ = true; }
    bool exitRequested() const override { return exit_; }
    Environment environment() const override { return env_; }
    long long seconds() const override;
    // Tests replace the opener to see what would be started.
    std::function<bool(const std::vector<std::string>& argv)> launcher;

private:
    const Clock& clock_;
    Environment env_;
    bool exit_ = false;
};

// Whether an address may be handed to the opener: http or https, no control
// characters, no leading dash.
bool isOpenableUrl(const std::string& url);

// One event of the ad provider, as the listener sees it.
struct AdEvent {
    std::string name = "adsRequest";
    std::string provider;
    std::string response;
    bool isError = false;
    std::string phase;
    std::string type;
};

// Banner advertising. The console provider never touches the network: it
// logs every call and answers each show with one event.
class Ads {
public:
    using Listener = std::function<void(const AdEvent&)>;
    using Log = std::function<void(const std::string& line)>;
    explicit Ads(Log log) : log_(std::move(log)) {}
    void init(const std::string& provider, const std::string& appId, Listener listener);
    void show(const std::string& type, double x, double y, const std::string& appId, bool testMode);
    void hide();
    bool bannerShown() const { return shown_; }
    // Events answered by show are delivered on the next frame.
    void deliverPending();

private:
    Log log_;
    Listener listener_;
    std::string provider_;
    bool shown_ = false;
    std::vector<AdEvent> pending_;
};

// The console dump of a table, one field a line, nested tables indented.
struct PrintValue;
std::string printR(const AdEvent& event);

}  // namespace engine
