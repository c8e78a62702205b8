/*
 * Checks the desktop services without a browser, an ad network or real time: the launcher is
 * replaced by a recorder, the clock is virtual, and ads write to a log. Ads answer later: a show
 * queues an answer that deliverPending hands to the listener given to init. The last tests pin the
 * exact text that printR gives for events and nested tables.
 */
#include "engine/core/services.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(DesktopSystem, OpensOnlyHttpAndHttpsAddressesAsOneArgument) {
    VirtualClock clock;
    DesktopSystem system(clock, Environment::Device);
    std::vector<std::vector<std::string>> started;
    // Replaces the real launcher, so no program starts and the exact argument list can be
    // compared.
    system.launcher = [&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    };
    // The scheme matches in any letter case, something must follow it, and spaces, control
    // characters and leading blanks are refused. The explicit length of 10 keeps the embedded NUL
    // and the b after it; a plain literal would end at the a.
    const std::pair<std::string, bool> cases[] = {
        {"http://example.com/", true},
        {"https://example.com/app?id=1&x=$(id);`ls`", true},  // no shell sees it
        {"HTTPS://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-x", false},
        {"--help", false},
        {"http://a b", false},
        {"http://a\tb", false},
        {"http://a\nb", false},
        {std::string("http://a\0b", 10), false},
        {"http://", false},
        {"ftp://example.com", false},
        {" http://example.com", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(url);
        started.clear();
        // openUrl must agree with the predicate, and a refused address must never reach the
        // launcher.
        EXPECT_EQ(isOpenableUrl(url), opens);
        EXPECT_EQ(system.openUrl(url), opens);
        if (opens)
            EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", url}}));
        else
            EXPECT_TRUE(started.empty());
    }
    // An accepted address still gives false when the launcher fails.
    system.launcher = [](const std::vector<std::string>&) { return false; };
    EXPECT_FALSE(system.openUrl("https://example.com"));
}

TEST(DesktopSystem, SpawnsDirectlyAndReportsAProgramThatCannotStart) {
    // Starts a real process, so a program named true must be on the machine; a failed start must
    // come back to the caller as false, as must an empty argument list.
    EXPECT_TRUE(spawnDetached({"true", "https://example.com"}));
    EXPECT_FALSE(spawnDetached({"quadrivo-no-such-opener", "https://example.com"}));
    EXPECT_FALSE(spawnDetached({}));
}

TEST(DesktopSystem, SecondsAreWholeSecondsOfTheInjectedClock) {
    VirtualClock clock;
    DesktopSystem system(clock, Environment::Simulator);
    EXPECT_EQ(system.environment(), Environment::Simulator);
    // Fractions are cut off, not rounded: 999.9 ms is still 0 and 61999 ms is 61.
    const std::pair<double, long long> cases[] = {{0, 0}, {999.9, 0}, {1000, 1}, {61999, 61}, {3600000, 3600}};
    for (auto [ms, seconds] : cases) {
        clock.set(ms);
        EXPECT_EQ(system.seconds(), seconds) << ms;
    }
    EXPECT_FALSE(system.exitRequested());
    system.requestExit();
    EXPECT_TRUE(system.exitRequested());
}

struct AdsTest : ::testing::Test {
    std::vector<std::string> log;
    std::vector<AdEvent> events;
    Ads ads{[this](const std::string& line) { log.push_back(line); }};
    void SetUp() override {
        ads.init("admob", "unit-1", [this](const AdEvent& e) { events.push_back(e); });
    }
};

TEST_F(AdsTest, AShowIsLoggedAndAnsweredOnTheNextFrame) {
    ads.show("banner", 0, 10480, "unit-1", false);
    EXPECT_TRUE(ads.bannerShown());
    EXPECT_TRUE(events.empty());
    ads.deliverPending();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].isError);
    EXPECT_EQ(events[0].provider, "admob");
    EXPECT_EQ(events[0].response, "banner shown (console provider)");
    // A second delivery finds nothing, since each answer is handed over once.
    ads.deliverPending();
    EXPECT_EQ(events.size(), 1u);

    ads.show("banner", 0, 10480, "unit-1", false);
    ads.hide();  // drops the answer not yet delivered
    ads.deliverPending();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_FALSE(ads.bannerShown());
    EXPECT_EQ(log, (std::vector<std::string>{
                       "ads: init provider \"admob\" with ad unit \"unit-1\" (console provider, no network)",
                       "ads: show banner at 0, 10480 with ad unit \"unit-1\", test mode off",
                       "ads: show banner at 0, 10480 with ad unit \"unit-1\", test mode off",
                       "ads: hide",
                   }));
}

TEST_F(AdsTest, NoAdUnitIsAnErrorAnsweredOnceAfterEachInit) {
    // The listener asks again on an error, as the game's does.
    auto retry = [this](const AdEvent& e) {
        // This listener calls show from inside deliverPending, so delivery has to cope with a
        // request made while it is running.
        events.push_back(e);
        if (e.isError) ads.show("banner", 0, 10480, "", false);
    };
    ads.init("admob", "", retry);
    ads.show("banner", 0, 10480, "", false);
    // Were each failed show answered, the retry would bring a new error on every delivery; five
    // deliveries giving one event prove the loop is cut.
    for (int frame = 0; frame < 5; ++frame) ads.deliverPending();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].isError);
    EXPECT_EQ(events[0].response, "no ad unit identifier configured");
    EXPECT_FALSE(ads.bannerShown());
    // The first init is the one in SetUp. Both shows are logged, although only the first is
    // answered.
    EXPECT_EQ(log.size(), 4u);  // two inits and two shows

    // A new init allows one more error answer, which brings the total to 2.
    ads.init("admob", "", retry);
    ads.show("banner", 0, 10480, "", false);
    ads.deliverPending();
    EXPECT_EQ(events.size(), 2u);
}

TEST(PrintR, DumpsAnAdEventFieldByField) {
    // The name and isError are left unset, so the dump also checks their defaults, "adsRequest"
    // and false.
    AdEvent e;
    e.provider = "admob";
    e.response = "banner shown (console provider)";
    e.phase = "shown";
    e.type = "banner";
    EXPECT_EQ(printR(e),
              "table: adsRequest {\n"
              "  [name] => \"adsRequest\"\n"
              "  [provider] => \"admob\"\n"
              "  [response] => \"banner shown (console provider)\"\n"
              "  [isError] => false\n"
              "  [phase] => \"shown\"\n"
              "  [type] => \"banner\"\n"
              "}\n"
              "\n");
}

TEST(PrintR, IndentsNestedTables) {
    // Fields print in the order given, 3.0 prints as 3, and a nested table is indented two more
    // spaces. Only the outermost table is followed by a blank line.
    PrintTable inner{"target", {{"x", 0.5}, {"shown", true}}};
    PrintTable outer{"event", {{"name", std::string("system")}, {"target", inner}, {"count", 3.0}}};
    EXPECT_EQ(printR(outer),
              "table: event {\n"
              "  [name] => \"system\"\n"
              "  [target] => table: target {\n"
              "    [x] => 0.5\n"
              "    [shown] => true\n"
              "  }\n"
              "  [count] => 3\n"
              "}\n"
              "\n");
}

}  // namespace
