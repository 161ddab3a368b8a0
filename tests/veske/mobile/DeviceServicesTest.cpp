/*
 * Checks the game's access to two device services, the internet connection monitor and the lookup
 * of installed apps. The fixture sets a factory that hands out scripted monitors and remembers
 * them, so a test can dispatch a status and watch what the game's wrapper passes on. The factory,
 * the current configuration and the game's shared instances outlast a single test, so teardown
 * puts them back. The last test works without the fixture: it runs a real monitor over HTTP
 * against a loopback server, on a clock it moves itself, and does its own cleaning up.
 */
#include "platform/net/HttpClient.hpp"
#include "platform/services/Config.hpp"
#include "platform/services/CurlReachabilityMonitor.hpp"
#include "platform/services/DesktopInstalledApps.hpp"
#include "support/LoopbackServer.hpp"
#include "veske/mobile/MobileGame.hpp"
#include "veske/mobile/PackageManagerUtils.hpp"

#include <gtest/gtest.h>

namespace {

using platform::services::ReachabilityMonitor;

// A monitor whose notices the test sends.
class ScriptedMonitor : public ReachabilityMonitor {
public:
    explicit ScriptedMonitor(std::string url) : _url(std::move(url)) {}
    // Starting and stopping only flip a flag that the tests can read; no request is sent, so a
    // status comes only from a dispatch.
    void start() override { _running = true; }
    void stop() override { _running = false; }
    bool running() const override { return _running; }
    const std::string& url() const override { return _url; }

private:
    std::string _url;
    bool _running = false;
};

struct DeviceServices : ::testing::Test {
    // Plain pointers in the order of creation. The code that asked for a monitor owns it, so an
    // entry may be used only while that owner keeps it.
    std::vector<ScriptedMonitor*> made;
    void SetUp() override {
        ReachabilityMonitor::setFactory([this](const std::string& url) {
            auto m = std::make_unique<ScriptedMonitor>(url);
            made.push_back(m.get());
            return m;
        });
    }
    void TearDown() override {
        veske::MobileGame::reset();
        veske::PackageManagerUtils::reset();
        // The factory captures the fixture, so it must be gone before the fixture is destroyed.
        ReachabilityMonitor::setFactory({});
        platform::services::Config::resetCurrent();
    }
};

TEST_F(DeviceServices, OfflineUntilTheFirstStatusAndEveryStatusIsPassedOn) {
    veske::InternetConnectionMonitor monitor("http://127.0.0.1:1/");
    std::vector<bool> sent;
    monitor.connectionStateChange_Sig().add([&](bool up) { sent.push_back(up); });
    // The wrapper makes its monitor on a check, not on construction: one check gives one entry in
    // made, already started.
    monitor._checkConnection();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->running());
    EXPECT_FALSE(monitor.isOnline());
    made[0]->onNetworkError.dispatch("refused");
    EXPECT_FALSE(monitor.isOnline()) << "errors change nothing";
    made[0]->onStatus.dispatch(true);
    // The same status twice in a row is sent on twice; repeats are not filtered, hence {true,
    // true, false} below.
    made[0]->onStatus.dispatch(true);
    EXPECT_TRUE(monitor.isOnline());
    made[0]->onStatus.dispatch(false);
    EXPECT_FALSE(monitor.isOnline());
    EXPECT_EQ(sent, (std::vector<bool>{true, true, false}));
}

TEST_F(DeviceServices, ACheckReplacesTheRunningMonitor) {
    veske::InternetConnectionMonitor monitor("http://127.0.0.1:1/");
    int sent = 0;
    monitor.connectionStateChange_Sig().add([&](bool) { ++sent; });
    monitor._checkConnection();
    monitor._checkConnection();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(monitor.monitor(), made[1]);
    EXPECT_TRUE(made[1]->running());
    // The listener was added before either check, and one status from the second monitor reaches
    // it exactly once. Replacing the monitor neither loses nor doubles the listeners of the
    // wrapper.
    made[1]->onStatus.dispatch(true);
    EXPECT_EQ(sent, 1);
}

TEST_F(DeviceServices, TheMonitorIsMadeOnlyWhenAskedForWithTheConfiguredAddress) {
    EXPECT_FALSE(veske::MobileGame::internetConnectionMonitor) << "nobody makes one at start";
    // The configuration has to be in place before the monitor is initialised, because its address
    // is read from there.
    platform::services::Config::setCurrent(
        platform::services::Config::fromText(R"({"reachability": {"url": "https://check.example.org/"}})"));
    veske::MobileGame::initializeInternetConnectionMonitor();
    ASSERT_TRUE(veske::MobileGame::internetConnectionMonitor);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->url(), "https://check.example.org/");
    EXPECT_TRUE(made[0]->running());
}

TEST_F(DeviceServices, TheInstalledAppsServiceIsMadeOnceFromTheConfigurationWithOneListener) {
    platform::services::Config::setCurrent(platform::services::Config::fromText(
        R"({"installedApps": {"supported": true, "packages": ["app.jadecourt"]}})"));
    auto& first = veske::PackageManagerUtils::getInstance();
    auto& second = veske::PackageManagerUtils::getInstance();
    EXPECT_EQ(&first, &second);
    // Asking a second time must not attach the listener again, or each event would be handled
    // twice.
    EXPECT_EQ(first.onEvent.numListeners(), 1u);
    EXPECT_TRUE(veske::PackageManagerUtils::isInstalled("app.jadecourt"));
    EXPECT_FALSE(veske::PackageManagerUtils::isInstalled("app.onyxgrid"));
}

TEST_F(DeviceServices, AFailingQueryCountsAsNotInstalled) {
    platform::services::DesktopInstalledApps::Options o;
    o.supported = true;
    o.packages = {"app.jadecourt"};
    // The package is on the list, so a working query would find it; false can come only from the
    // failure.
    o.failQueries = true;
    auto apps = std::make_shared<platform::services::DesktopInstalledApps>(o);
    veske::PackageManagerUtils::setService(apps);
    EXPECT_FALSE(veske::PackageManagerUtils::isInstalled("app.jadecourt"));
    veske::PackageManagerUtils::installApp("app.jadecourt");
    // The install request gets through even though queries fail.
    EXPECT_EQ(apps->installRequests(), std::vector<std::string>{"app.jadecourt"});
}

TEST(InternetConnectionMonitorOverHttp, TheRealCheckAgainstALoopbackServerThatIsUpThenGone) {
    testsupport::LoopbackServer server;
    server.answer("/", 204, "");
    server.start();
    // The monitor below is built without an address and takes it from this configuration, so this
    // comes first. The port is known only once the server has started.
    platform::services::Config::setCurrent(platform::services::Config::fromText(
        R"({"reachability": {"url": ")" + server.url("/") + R"(", "intervalMs": 1000, "timeoutMs": 500}})"));
    // The real monitor on the run's HTTP client, on a clock the test moves.
    double now = 0;
    auto& http = platform::net::HttpClient::shared();
    ReachabilityMonitor::setFactory([&](const std::string& url) {
        return std::make_unique<platform::services::CurlReachabilityMonitor>(
            url,
            platform::services::CurlReachabilityMonitor::Options::fromConfig(
                platform::services::Config::current().section("reachability")),
            http, [&] { return now; });
    });
    veske::InternetConnectionMonitor monitor;
    EXPECT_EQ(monitor.url(), server.url("/"));
    std::vector<bool> sent;
    monitor.connectionStateChange_Sig().add([&](bool up) { sent.push_back(up); });
    monitor._checkConnection();
    // The rounds are limited, so a check that never answers fails the expectation instead of
    // hanging the run.
    for (int i = 0; i < 300 && sent.empty(); ++i) {
        http.waitAndPump(10);
    }
    EXPECT_EQ(sent, std::vector<bool>{true});
    EXPECT_TRUE(monitor.isOnline());

    server.stop();
    // The server is stopped before the clock moves by the configured interval of 1000, so the
    // check that now falls due finds nobody answering.
    now += 1000;
    for (int i = 0; i < 300 && sent.size() < 2; ++i) {
        http.waitAndPump(10);
    }
    EXPECT_EQ(sent, (std::vector<bool>{true, false})) << "checked again after its interval";
    EXPECT_FALSE(monitor.isOnline());
    ReachabilityMonitor::setFactory({});
    platform::services::Config::resetCurrent();
}

} // namespace
