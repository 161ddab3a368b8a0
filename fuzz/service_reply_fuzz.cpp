// Replies of the install-reward web service from anywhere. Its replies carry no signature and are not
// encrypted (the verified https connection vouches for them), so the check of the body is all that
// stands between the network and the stored offer: it must neither crash nor hang, hand on only the
// fields it checked, each of its type and range, and never quote the body in its reason.
#include "FuzzTempFolder.hpp"

#include "game/mobile/shop/Tallyhop.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

using rinkmash::Tallyhop;

namespace {

bool wholeIn(const platform::Value& v, double low, double high) {
    return v.isNumber() && std::isfinite(v.asNumber()) && std::floor(v.asNumber()) == v.asNumber() &&
           v.asNumber() >= low && v.asNumber() <= high;
}

// A refusal says why in words of its own, never in the reply's.
void checkRefusal(const Tallyhop::CheckedReply& r) {
    static const std::set<std::string> reasons{
        "the reply is not a JSON object", "the reply's fields are not of their types",
        "the reply's credit is out of range", "the reply's action is out of range"};
    fuzz::require(r.fields.isUndefined());
    fuzz::require(reasons.count(r.fault) == 1);
}

void checkContent(const std::string& body) {
    const auto r = Tallyhop::checkContentReply(body);
    if (!r.fault.empty()) {
        checkRefusal(r);
        return;
    }
    const platform::Value& f = r.fields;
    fuzz::require(f.isObject() && f.get("active").isBool());
    const std::set<std::string> known{"active", "title", "info", "action", "credit"};
    for (const auto& key : f.keys()) {
        fuzz::require(known.count(key) == 1);
    }
    for (const char* key : {"title", "info"}) {
        fuzz::require(!f.has(key) || f.get(key).isString());
    }
    constexpr double max = Tallyhop::MAX_CREDIT;
    for (const char* key : {"action", "credit"}) {
        fuzz::require(!f.has(key) || wholeIn(f.get(key), -max, max));
    }
    if (f.has("action") && f.get("action").asNumber() == 3) {
        fuzz::require(f.has("credit") && wholeIn(f.get("credit"), 1, max));
    }
}

void checkNewUser(const std::string& body) {
    const auto r = Tallyhop::checkNewUserReply(body);
    if (!r.fault.empty()) {
        checkRefusal(r);
        return;
    }
    const platform::Value& f = r.fields;
    fuzz::require(f.isObject() && f.size() == 2);
    fuzz::require(f.get("url").isString() && f.get("access").isString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The client caps a reply before it reaches the check.
    if (size > Tallyhop::MAX_REPLY_BYTES) {
        return 0;
    }
    const std::string body(reinterpret_cast<const char*>(data), size);
    checkContent(body);
    checkNewUser(body);
    return 0;
}
