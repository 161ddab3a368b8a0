// What the phone services cost the frame: the HTTP pump idle and with a request waiting on a silent
// server, and one analytics event written to the file.
#include "platform/net/HttpClient.hpp"
#include "platform/services/JsonLinesAnalyticsClient.hpp"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

void HttpPumpIdle(benchmark::State& state) {
    platform::net::HttpClient http;
    for (auto _ : state) {
        benchmark::DoNotOptimize(http.pump());
    }
}
BENCHMARK(HttpPumpIdle);

// A loopback socket that listens and never answers: a transfer to it waits for its time-out.
void HttpPumpWithOneWaitingRequest(benchmark::State& state) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 4);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    platform::net::HttpClient http;
    platform::net::HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
    request.timeoutMs = 600000;
    http.send(request, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(http.pump());
    }
    ::close(fd);
}
BENCHMARK(HttpPumpWithOneWaitingRequest);

void AnalyticsEventToFile(benchmark::State& state) {
    char dir[] = "/tmp/rinkmash-bench-analytics-XXXXXX";
    const std::filesystem::path root = ::mkdtemp(dir);
    platform::services::JsonLinesAnalyticsClient::Options options;
    options.file = root / platform::services::JsonLinesAnalyticsClient::FILE_NAME;
    platform::net::HttpClient http;
    platform::services::JsonLinesAnalyticsClient client("P-1", options, http);
    const platform::services::AnalyticsEvent event{
        "promoClick", "https://store.example.com/x?id=app.rubytrack", "5 DIAMOND", 5.0};
    for (auto _ : state) {
        client.send(event);
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(AnalyticsEventToFile);

} // namespace
