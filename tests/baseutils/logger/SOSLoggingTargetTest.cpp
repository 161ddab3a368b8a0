/*
 * Tests a logging target that sends records to a viewer over TCP, using a real loopback socket as
 * the viewer. Records logged before the connection exists are kept in a limited history and sent
 * once it is up; later ones go out directly. The connection's progress is handled on the main
 * queue, so a test has to turn that queue before it can see the target connected. The message
 * format is checked separately, without a socket.
 */
#include "baseutils/logger/targets/SOSLoggingTarget.hpp"
#include "baseutils/logger/LogLevel.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/error/Error.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

using baseutils::LogEvent;
using baseutils::SOSLoggingTarget;

namespace {

// A viewer listening on a free loopback port.
struct Viewer {
    // Both descriptors use -1 for "not open", which the destructor checks before closing.
    int listener = -1;
    int peer = -1;
    unsigned port = 0;
    std::string received;

    // The address is zeroed, so bind gets port 0 and the system picks a free one; getsockname then
    // reads it back. Since the socket already listens, a client can connect before accept is
    // called.
    Viewer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listener, 4);
        socklen_t len = sizeof a;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~Viewer() {
        if (peer >= 0) {
            ::close(peer);
        }
        if (listener >= 0) {
            ::close(listener);
        }
    }
    // Reads until `count` zero-terminated messages arrived (or the peer went quiet for long).
    std::vector<std::string> messages(std::size_t count) {
        // Accepts on the first call only and blocks until a client is there. Later calls go on
        // with the same peer and the bytes already received.
        if (peer < 0) {
            peer = ::accept(listener, nullptr, nullptr);
        }
        // Returns only messages whose terminating zero has arrived. With "ab", a zero and "cd"
        // received, it gives "ab" and leaves "cd" for a later read.
        auto split = [this] {
            std::vector<std::string> out;
            std::size_t start = 0;
            for (std::size_t at; (at = received.find('\0', start)) != std::string::npos; start = at + 1) {
                out.push_back(received.substr(start, at - start));
            }
            return out;
        };
        char buf[4096];
        while (split().size() < count) {
            pollfd p{peer, POLLIN, 0};
            // The 5000 ms apply to each wait, not to the whole call. On a timeout, an error or a
            // closed peer the caller gets fewer messages than it asked for.
            if (::poll(&p, 1, 5000) <= 0) {
                break;
            }
            ssize_t n = ::read(peer, buf, sizeof buf);
            if (n <= 0) {
                break;
            }
            received.append(buf, static_cast<std::size_t>(n));
        }
        return split();
    }
};

LogEvent event(int i) {
    return {"record " + std::to_string(i), baseutils::LogLevel::INFO, "game.Match"};
}

// Turns the main queue until the target's one connection attempt has its outcome.
void settle(SOSLoggingTarget& target, bool expectConnected) {
    // Bounded at 2000 turns of at least 500 microseconds, about a second, so a connection that
    // never comes fails the test instead of hanging it.
    for (int i = 0; i < 2000 && target.connected() != expectConnected; ++i) {
        platform::MainQueue::drain();
        ::usleep(500);
    }
    // Some extra turns run tasks that are still queued when the flag has changed.
    for (int i = 0; i < 5; ++i) {
        platform::MainQueue::drain();
    }
}

} // namespace

TEST(SOSLoggingTarget, PortsUpTo1024AreRefused) {
    try {
        SOSLoggingTarget t("127.0.0.1", 1024);
        // Reached only if the constructor accepts 1024, the highest refused port.
        FAIL() << "no error";
    } catch (const platform::ArgumentError& e) {
        EXPECT_EQ(e.message(), "port <= 1024 is not allowed");
    }
}

TEST(SOSLoggingTarget, MessageTexts) {
    SOSLoggingTarget::Record r;
    // The line break selects the folding form: the first line ends the title and the rest becomes
    // the body.
    r.message = "x\ny";
    r.id = "#7";
    r.time = "12:00:01.005";
    r.level = 1000;
    r.category = "game.Match";
    EXPECT_EQ(SOSLoggingTarget::messageText(r, " > ", true),
              "!SOS<showFoldMessage key=\"FATAL\">\n"
              "  <title>12:00:01.005 &gt; game.Match &gt; #7 &gt; x</title>\n"
              "  <message>y</message>\n"
              "</showFoldMessage>\n");
    // Leading spaces survive and trailing ones are cut. The missing time adds no separator, but
    // the empty category still does, hence the leading bar. Level 3 has no name of its own and
    // falls back to INFO.
    r.message = "  a < b & \"c\"  ";
    r.level = 3;
    r.time.reset();
    r.category = "";
    EXPECT_EQ(SOSLoggingTarget::messageText(r, "|", false),
              "!SOS<showMessage key=\"INFO\">|  a &lt; b &amp; \"c\"</showMessage>\n");
    r.level.reset();
    EXPECT_NE(SOSLoggingTarget::messageText(r, "|", false).find("key=\"INFO\""), std::string::npos);
}

TEST(SOSLoggingTarget, BufferedRecordsReachTheViewerFirstAndInOrder) {
    Viewer viewer;
    SOSLoggingTarget target("127.0.0.1", viewer.port, 100);
    target._setId("game");
    target.fieldSeparator = " > ";
    // The queue is not turned in this loop, so 120 records meet a history of 100 and the oldest 20
    // drop out.
    for (int i = 1; i <= 120; ++i) {
        target.logEvent(event(i));
    }
    EXPECT_EQ(target.history().size(), 100u);
    settle(target, true);
    ASSERT_TRUE(target.connected());
    target.logEvent(event(121)); // sent at once now
    const auto got = viewer.messages(101);
    ASSERT_EQ(got.size(), 101u);
    const std::regex shape(
        R"(!SOS<showMessage key="INFO">\d\d:\d\d:\d\d\.\d\d\d &gt; game\.Match &gt; #game &gt; record (\d+)</showMessage>\n)");
    for (std::size_t k = 0; k < got.size(); ++k) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(got[k], m, shape)) << got[k];
        // The first message is record 21 and the last, at k = 100, is record 121, which was logged
        // after connecting.
        EXPECT_EQ(std::stoi(m[1]), static_cast<int>(k) + 21);
    }
}

TEST(SOSLoggingTarget, WithoutAViewerItKeepsTheNewestRecords) {
    unsigned port = 0;
    {
        // Leaving the block closes the listener, so the port number is known but nobody answers
        // there.
        Viewer gone; // a port that was free a moment ago and has no listener now
        port = gone.port;
    }
    SOSLoggingTarget target("127.0.0.1", port, 100);
    for (int i = 1; i <= 50; ++i) {
        target.logEvent(event(i));
    }
    settle(target, false);
    for (int i = 51; i <= 130; ++i) {
        target.logEvent(event(i));
    }
    settle(target, false);
    EXPECT_FALSE(target.connected());
    ASSERT_EQ(target.history().size(), 100u);
    // 130 records in a history of 100 leave 31 to 130, from both sides of the queue turns.
    EXPECT_EQ(target.history().front().message, "record 31");
    EXPECT_EQ(target.history().back().message, "record 130");
}
