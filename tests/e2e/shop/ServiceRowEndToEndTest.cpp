// The real game, headless, against the install-reward service on a loopback HTTPS server with a
// certificate made for this run: the shop's last row goes from the offer through the registration and
// its check to the reward, which is paid once and is still claimed after a restart.
#include "driver/GameSteps.hpp"
#include "driver/ScriptRunner.hpp"
#include "e2e/support/GameRun.hpp"

#include "game/debug/GameStateReport.hpp"
#include "game/mobile/shop/Tallyhop.hpp"
#include "game/shop/ShopWindow.hpp"
#include "game/shop/buttons/PitchwrightPromoButton.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/App.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/services/Config.hpp"
#include "platform/services/JsonLinesAnalyticsClient.hpp"
#include "support/LoopbackServer.hpp"
#include "support/TestCertificate.hpp"
#include "veske/engine/Game.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using e2e::GameRun;
using rinkmash::PitchwrightPromoButton;
using rinkmash::Tallyhop;

// The service's credit goes into the check reply and comes back as the label and value of the
// claim event. The diamonds paid are a separate constant, REWARD_DIAMONDS.
constexpr int kCredit = 25;
// The host here is the one SetUp lists under pageHosts, so the two have to change together.
constexpr const char* kPage = "https://offers.example/register?u=1";

// The service's two addresses, each answering from its own queue of replies; a reply may wait until
// the test lets it go.
class ScriptedService {
public:
    // Both handlers are registered before the server starts. They capture the path by value,
    // because the loop variable is gone by the time a request arrives.
    ScriptedService() {
        for (const char* path : {Tallyhop::CONTENT_PATH, Tallyhop::NEW_USER_PATH}) {
            server.server().Get(path, [this, path](const httplib::Request& req, httplib::Response& res) {
                serve(path, req, res);
            });
        }
        server.start();
    }
    // Clearing the hold first lets a waiting handler leave its loop within one 10 ms sleep instead
    // of up to 10 s. The server stops here, in the destructor body, because the mutex, queues and
    // counts its handlers use are declared after it and so are destroyed before it.
    ~ScriptedService() {
        held = false;
        server.stop();
    }

    // Replies go out in the order pushed, one per request. A request that finds its queue empty
    // gets a 500.
    void push(const std::string& path, std::string body) {
        std::lock_guard<std::mutex> lock(mutex);
        replies[path].push_back(std::move(body));
    }
    // A request is counted on arrival, before any hold, so a test can see that it is in while its
    // reply is still waiting. A path never requested gives 0.
    int served(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex);
        return counts[path];
    }
    // Counts requests whose auth header is not 64 characters long or that lack an email parameter.
    // Only the length is checked, not the signature's value.
    int unsigned_() {
        std::lock_guard<std::mutex> lock(mutex);
        return unsignedRequests;
    }

    // The certificate must stay declared before the server, whose initializer reads it.
    testsupport::TestCertificate cert;
    testsupport::LoopbackServer server{cert.cert(), cert.key()};
    // Atomic because the test's thread writes it while handlers read it outside the mutex.
    std::atomic<bool> held{false};

private:
    void serve(const std::string& path, const httplib::Request& req, httplib::Response& res) {
        std::string body;
        {
            // The lock covers only the count and the queue. Held through the wait below, it would
            // block push() and served() in the test.
            std::lock_guard<std::mutex> lock(mutex);
            ++counts[path];
            if (req.get_header_value(Tallyhop::AUTH_HEADER).size() != 64 || !req.has_param("email")) {
                ++unsignedRequests;
            }
            auto& queue = replies[path];
            if (queue.empty()) {
                res.status = 500;
                return;
            }
            body = queue.front();
            queue.pop_front();
        }
        // The hold is bounded: after 1000 sleeps of 10 ms, about 10 s, the reply goes out even if
        // the test never releases it.
        for (int i = 0; i < 1000 && held; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        res.set_content(body, "application/json");
    }

    std::mutex mutex;
    std::map<std::string, std::deque<std::string>> replies;
    std::map<std::string, int> counts;
    int unsignedRequests = 0;
};

class ServiceRowEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The service member is already listening when SetUp runs, so its URL can be written here,
        // before start() creates the game on this folder.
        const auto config = data.path / platform::services::Config::FILE_NAME;
        std::ofstream(config) << nlohmann::json{
            {"tallyhop",
             {{"baseUrl", service.server.url("")},
              {"login", "12345678"},
              {"encryptionKey", "0123456789abcdef"},
              {"signingKey", "abcdefghij0123456789"},
              {"pageHosts", {"offers.example"}},
              {"caFile", service.cert.caFile()},
              {"idleTimeoutMs", 5000}}},
            {"analytics", {{"propertyId", "RK-TEST-1"}, {"sendAll", true}}}};
        // Replaces the file's permissions with owner read and write only. With read access for
        // others the offer stays off, as the last test shows.
        std::filesystem::permissions(config, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_write);
        // Records each page address instead of opening it. The hook captures the fixture, so
        // TearDown has to remove it before the fixture goes.
        platform::UrlOpener::setHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { platform::UrlOpener::setHook({}); }

    // Every start uses the same data folder, so a second start in one test finds what the first
    // one saved.
    void start() {
        GameRun::Options options;
        options.data = data.path;
        options.languages = "en-US";
        run.emplace(options);
    }
    int steps(const std::string& script) {
        rinkmash::driver::ScriptRunner runner(*run->app, out, out);
        rinkmash::driver::registerGameSteps(runner, *run->app, out);
        return runner.run(script);
    }
    // Frames, with time for the loopback exchange between them.
    bool waitFor(const std::function<bool()>& done, int frames = 1500) {
        // The condition is tested before each frame and once more at the end. The default 1500
        // frames sleep at least 3 s in all, so a failing wait ends by itself.
        for (int i = 0; i < frames && !done(); ++i) {
            run->app->step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Null when no such row is on the stage or it is of another type. The returned pointer shares
    // ownership, so a test drops it before closing the shop.
    std::shared_ptr<PitchwrightPromoButton> row() {
        auto* found = rinkmash::findTouchableByName(*run->engine()->stage(), "shopRow8");
        return found ? std::dynamic_pointer_cast<PitchwrightPromoButton>(found->sharedFromThis()) : nullptr;
    }
    int diamonds() const { return veske::Game::statsAs<rinkmash::GameStats>()->currency_Diamond(); }
    // One JSON object per line. A missing file gives an empty list; a malformed line throws and
    // fails the test.
    std::vector<nlohmann::json> claimEvents() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(data.path / platform::services::JsonLinesAnalyticsClient::FILE_NAME);
        for (std::string line; std::getline(in, line);) {
            auto e = nlohmann::json::parse(line);
            if (e["category"] == PitchwrightPromoButton::CLAIM_CATEGORY) {
                out.push_back(e);
            }
        }
        return out;
    }

    // The shop from the coin counter of a cup match, its list scrolled to the last row.
    static constexpr const char* kOpenShop = "tapname cashDisplay; wait 40; expect window ShopWindow;"
                                             "drag 700 520 700 160 20; wait 60";

    // Members are destroyed in reverse order, so the run ends before the data folder and the
    // service it uses.
    ScriptedService service;
    e2e::TempDir data{"rinkmash-service-row-e2e"};
    std::optional<GameRun> run;
    std::ostringstream out;
    std::vector<std::string> opened;
};

TEST_F(ServiceRowEndToEnd, TheOfferIsRegisteredCheckedAndPaidOnceThenStaysClaimed) {
    service.push(Tallyhop::CONTENT_PATH, R"({"active":true,"title":"Frostwright","info":"Try it"})");
    start();
    ASSERT_EQ(steps("wait 150; cupmatch; wait 70; tapname okBtn; wait 10"), 0) << out.str();
    // Read after the match steps, so whatever they do to the balance stays out of the comparison.
    const int before = diamonds();
    ASSERT_EQ(steps(kOpenShop), 0) << out.str();
    auto r = row();
    ASSERT_TRUE(r) << "the service row is the shop's last row";
    ASSERT_TRUE(waitFor([&] { return r->price() == "Try now"; })) << r->title() << " / " << r->price();
    EXPECT_EQ(r->title(), "Free diamonds (10) - Try Frostwright");
    run->shot("shop-service-offer.png");

    // Try now: the registration; its reply opens the page and asks for the check.
    service.push(Tallyhop::NEW_USER_PATH, std::string(R"({"access":"tok","url":")") + kPage + "\"}");
    run->tapName("shopRow8");
    EXPECT_EQ(r->price(), "...");
    ASSERT_TRUE(waitFor([&] { return r->price() == "Check"; })) << r->title() << " / " << r->price();
    EXPECT_EQ(r->title(), "Frostwright - Registration not finished");
    EXPECT_EQ(opened, std::vector<std::string>{kPage});

    // Check: the service confirms, but only after the shop was closed; the credit waits for the next shop.
    service.held = true;
    service.push(Tallyhop::CONTENT_PATH, R"({"active":true,"title":"Frostwright","action":3,"credit":)" +
                                             std::to_string(kCredit) + "}");
    run->tapName("shopRow8");
    // The offer was the first content request and this check is the second. Its reply is still
    // held, so the shop closes with the request under way.
    ASSERT_TRUE(waitFor([&] { return service.served(Tallyhop::CONTENT_PATH) == 2; }));
    r.reset();
    ASSERT_EQ(steps("tapname closeBtn; wait 10; expect window null"), 0) << out.str();
    service.held = false;
    // The state is read from the Tallyhop instance, as no row exists now to show it.
    ASSERT_TRUE(
        waitFor([&] { return Tallyhop::getInstance().advertState() == Tallyhop::READY_TO_CLAIM_STATE; }));
    EXPECT_EQ(diamonds(), before) << "nothing is paid without the row";

    ASSERT_EQ(steps(kOpenShop), 0) << out.str();
    r = row();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title(), "Get Reward from Frostwright");
    EXPECT_EQ(r->price(), "Get");
    run->shot("shop-service-get.png");
    run->tapName("shopRow8");
    EXPECT_EQ(diamonds(), before + PitchwrightPromoButton::REWARD_DIAMONDS);
    EXPECT_EQ(r->title(), "Reward Claimed");
    EXPECT_EQ(r->price(), "-");
    run->app->step(90); // the diamond counter counts up
    run->shot("shop-service-claimed.png");
    run->tapName("shopRow8");
    run->app->step(5);
    EXPECT_EQ(diamonds(), before + PitchwrightPromoButton::REWARD_DIAMONDS) << "paid once";
    EXPECT_EQ(service.served(Tallyhop::NEW_USER_PATH), 1);
    EXPECT_EQ(service.served(Tallyhop::CONTENT_PATH), 2) << "no request once the credit is stored";
    EXPECT_EQ(service.unsigned_(), 0);
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(run->errors.empty()) << run->errors.front();
    r.reset();
    // The game is shut down before its event file is read and before the next start.
    run.reset();

    const auto claims = claimEvents();
    // Two taps on the finished row left a single claim event.
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["action"], PitchwrightPromoButton::CLAIM_ACTION);
    EXPECT_EQ(claims[0]["label"], std::to_string(kCredit));
    EXPECT_EQ(claims[0]["value"], kCredit);

    // A restart: the wallet kept the reward and the row is claimed, asking the service nothing.
    start();
    ASSERT_TRUE(run->reachMenu());
    EXPECT_EQ(diamonds(), before + PitchwrightPromoButton::REWARD_DIAMONDS);
    // The window is put straight on the stage, without a match, and its last free button is
    // pressed directly.
    auto shop = std::make_shared<rinkmash::ShopWindow>();
    run->engine()->stage()->addChild(shop);
    auto last = std::dynamic_pointer_cast<PitchwrightPromoButton>(shop->freeButtons().back());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->title(), "Reward Claimed");
    last->press();
    EXPECT_EQ(diamonds(), before + PitchwrightPromoButton::REWARD_DIAMONDS);
    shop->dispose();
    run->app->step(5);
    // The service outlives both runs, so its count still includes the first run's two requests;
    // the restart added none.
    EXPECT_EQ(service.served(Tallyhop::CONTENT_PATH), 2);
}

TEST_F(ServiceRowEndToEnd, SecretsInAFileOthersCanReadLeaveTheOfferOff) {
    // The add option keeps the owner's rights and puts read access for others on top. It has to
    // happen before start().
    std::filesystem::permissions(data.path / platform::services::Config::FILE_NAME,
                                 std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    // An offer is queued, so "Not available" below cannot come from a service with nothing to
    // give.
    service.push(Tallyhop::CONTENT_PATH, R"({"active":true,"title":"Frostwright","info":"Try it"})");
    start();
    ASSERT_EQ(steps("wait 150; cupmatch; wait 70; tapname okBtn; wait 10"), 0) << out.str();
    ASSERT_EQ(steps(kOpenShop), 0) << out.str();
    auto r = row();
    ASSERT_TRUE(r);
    EXPECT_FALSE(Tallyhop::getInstance().usable());
    EXPECT_EQ(r->title(), "Not available");
    EXPECT_EQ(r->price(), "-");
    run->shot("shop-service-unavailable.png");
    const int before = diamonds();
    run->tapName("shopRow8");
    // The condition is never true, so this just runs 50 frames over at least 100 ms, time for an
    // unwanted request to reach the service.
    waitFor([] { return false; }, 50);
    EXPECT_EQ(r->price(), "-");
    EXPECT_EQ(diamonds(), before);
    EXPECT_EQ(service.served(Tallyhop::CONTENT_PATH) + service.served(Tallyhop::NEW_USER_PATH), 0);
    EXPECT_TRUE(opened.empty());
}

} // namespace
