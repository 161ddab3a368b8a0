/*
 * Checks the desktop's installed-apps service, built from JSON configuration, by its two kinds of
 * answer: the list it returns directly and the event that follows an install request. Events
 * travel through the main queue, so a test drains the queue by hand to let the later turn happen.
 */
#include "platform/services/DesktopInstalledApps.hpp"

#include "platform/app/MainQueue.hpp"
#include "platform/services/Config.hpp"

#include <gtest/gtest.h>

namespace {

using platform::services::DesktopInstalledApps;
using platform::services::InstalledApps;

// With "{}" the section is absent, which the tests expect to behave as an unsupported service.
DesktopInstalledApps fromConfig(const std::string& text) {
    return DesktopInstalledApps(DesktopInstalledApps::Options::fromConfig(
        platform::services::Config::fromText(text).section("installedApps")));
}

TEST(DesktopInstalledApps, AFailedQueryIsNotAnEmptyList) {
    struct Case {
        const char* what;
        std::string config;
        // No value means the query failed, while an empty vector means it worked and found
        // nothing; the comparison below keeps the two apart.
        std::optional<std::vector<std::string>> answer;
    };
    const std::vector<Case> cases{
        {"no configuration", "{}", std::nullopt},
        {"supported, nothing installed", R"({"installedApps": {"supported": true}})",
         std::vector<std::string>{}},
        {"supported with apps", R"({"installedApps": {"supported": true, "packages": ["a.one", "a.two"]}})",
         std::vector<std::string>{"a.one", "a.two"}},
        {"failing", R"({"installedApps": {"supported": true, "packages": ["a.one"], "failQueries": true}})",
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto apps = fromConfig(c.config);
        EXPECT_EQ(apps.installedPackageIds(), c.answer);
    }
}

TEST(DesktopInstalledApps, AnInstallRequestIsRecordedAndAnsweredOnALaterTurn) {
    struct Case {
        const char* what;
        std::string config;
        InstalledApps::EventKind notice;
        // Whether the id is listed afterwards, which the notice alone does not tell: the plain
        // supported case answers with Status and yet installs nothing.
        bool installed;
    };
    const std::vector<Case> cases{
        {"unsupported", "{}", InstalledApps::EventKind::InstallFailed, false},
        {"supported", R"({"installedApps": {"supported": true}})", InstalledApps::EventKind::Status, false},
        {"installs on request", R"({"installedApps": {"supported": true, "installOnRequest": true}})",
         InstalledApps::EventKind::Status, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto apps = fromConfig(c.config);
        std::vector<InstalledApps::Event> events;
        apps.onEvent.add([&](const InstalledApps::Event& e) { events.push_back(e); });
        apps.requestInstall("app.rubytrack");
        EXPECT_TRUE(events.empty()) << "never inside the call";
        EXPECT_EQ(apps.installRequests(), std::vector<std::string>{"app.rubytrack"});
        platform::MainQueue::drain();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, c.notice);
        EXPECT_EQ(events[0].packageId, "app.rubytrack");
        const auto now = apps.installedPackageIds();
        // The unsupported service returns no list at all, so `now` is tested before it is
        // dereferenced and a failed query counts as not installed.
        EXPECT_EQ(now && std::find(now->begin(), now->end(), "app.rubytrack") != now->end(), c.installed);
    }
}

TEST(DesktopInstalledApps, ANoticeNeverReachesADestroyedService) {
    int events = 0;
    {
        // The inner scope destroys the service while its notice is still queued. The counter lives
        // outside, so the drain afterwards can show that the notice was not delivered.
        DesktopInstalledApps apps;
        apps.onEvent.add([&](const InstalledApps::Event&) { ++events; });
        apps.requestInstall("app.onyxgrid");
    }
    platform::MainQueue::drain();
    EXPECT_EQ(events, 0);
}

} // namespace
