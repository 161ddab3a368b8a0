// The real driver in a child process over files it can't read for a while or must not read whole:
// too few file handles, a store the user may not read, a language file that is a link to /dev/zero and
// a sound that is a named pipe. A read that fails costs nothing: the game starts on the defaults in
// memory, writes over nothing, and the next start finds the player's progress as it was.
#include "platform/storage/Storage.hpp"
#include "platform/value/Value.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Under AddressSanitizer the driver reserves terabytes of address space for its shadow memory, and
// the sanitizers' own checks need file handles of their own (they report memory as unreadable when
// none is left), so the address-space cap and the file-handle limits mean other things there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
using platform::Value;

constexpr const char* kUser = "nobody";
constexpr const char* kGroup = "65534";

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct DriverRun {
    int code = -1;
    std::string output;
};

// A folder of its own under the temporary folder, removed at the end.
struct Folder {
    explicit Folder(const std::string& name) {
        std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    fs::path path;
};

std::string quoted(const std::string& s) {
    return "'" + s + "'";
}

// Runs the driver (after `prefix`, a command that changes how it runs) and collects what it printed.
DriverRun driver(const std::string& prefix, const fs::path& data, const std::string& script,
                 const std::string& options = "") {
    const fs::path log = data.parent_path() / (data.filename().string() + ".log");
    // The time limit stops a run that hangs (a pipe read at start) instead of the whole test.
    const std::string cmd = "timeout 600 " + prefix + " " + RINKMASH_DRIVER_EXE + " --data-dir " +
                            quoted(data.string()) + " --seed 1 " + options + " " + quoted(script) + " > " +
                            quoted(log.string()) + " 2>&1";
    const int status = std::system(cmd.c_str());
    DriverRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.output = bytesOf(log);
    fs::remove(log);
    return r;
}

// Every file of the saves folder with its bytes.
std::map<std::string, std::string> filesOf(const fs::path& data) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(data)) {
        files[e.path().filename().string()] = bytesOf(e.path());
    }
    return files;
}

std::string names(const std::map<std::string, std::string>& files) {
    std::string s;
    for (const auto& [name, bytes] : files) {
        s += name + " ";
    }
    return s;
}

// A player into a cup with Canada and 4200 coins left: what must survive.
constexpr const char* kCoins = "4200";
void makeProgress(const fs::path& data, const std::string& prefix = "") {
    DriverRun first =
        driver(prefix, data, "wait 150; expect screen scr_menu; cupmatch; wait 70; expect screen scr_level");
    ASSERT_EQ(first.code, 0) << first.output;
    const fs::path file = data / platform::Storage::fileNameFor("default");
    Value values = Value::parse(bytesOf(file));
    values.get("userData").get("gameStats").get("generalStats").set("currency_Coin", std::stoi(kCoins));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << values.dump() << "\n";
}

const std::string kProgressKept =
    std::string("wait 150; expect screen scr_menu; expect coins ") + kCoins + "; expect character CANADA";

// Whether `prefix` can run the driver and read the package and the saves folder (an unprivileged
// user on a machine whose build folder it can't reach can't).
bool canRun(const std::string& prefix, const fs::path& data) {
    const std::string cmd = prefix + " sh -c " +
                            quoted(std::string("test -x ") + RINKMASH_DRIVER_EXE + " && test -r " +
                                   RINKMASH_BUILD_DATA + "/locale && test -w " + data.string()) +
                            " > /dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

TEST(UnreadableFilesEndToEnd, TooFewFileHandlesCostNothingAndTheNextStartHasTheProgress) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers run out of file handles before the game does";
    }
    Folder data("rinkmash-nofile");
    ASSERT_FALSE(data.path.empty());
    makeProgress(data.path);
    const auto before = filesOf(data.path);
    const Value controls = Value::parse(before.at(platform::Storage::fileNameFor("system_controls")));
    const std::string layout = controls.get("controls").get("SP").asString();
    ASSERT_FALSE(layout.empty());

    // Fewer and fewer handles, from a few more than the game's own files take: whatever runs out
    // first, nothing of the saves is moved aside or written over, and the game either comes up or
    // stops with a report (never a crash). The first limit at which a store can't be opened is the
    // case that matters: the game goes on with its defaults and refuses to save over the store, up
    // to where something it can't start without (a font) runs out too.
    bool storeRefused = false;
    for (int handles = 24; handles >= 4 && !storeRefused; --handles) {
        SCOPED_TRACE("--nofile=" + std::to_string(handles));
        DriverRun tight = driver("prlimit --nofile=" + std::to_string(handles) + " --", data.path,
                                 "wait 150; expect screen scr_menu");
        EXPECT_EQ(filesOf(data.path), before) << names(filesOf(data.path)) << "\n" << tight.output;
        EXPECT_TRUE(tight.code == 0 || tight.code == 1) << tight.code << "\n" << tight.output;
        storeRefused = tight.output.find("[storage]") != std::string::npos &&
                       tight.output.find("Too many open files") != std::string::npos;
        if (storeRefused) {
            EXPECT_NE(tight.output.find("the next start reads it again"), std::string::npos) << tight.output;
        }
    }
    EXPECT_TRUE(storeRefused) << "no limit left a store that could not be opened";

    DriverRun again = driver("", data.path, kProgressKept + "; expect controls " + layout);
    EXPECT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(again.output.find(".corrupt-"), std::string::npos) << again.output;
}

TEST(UnreadableFilesEndToEnd, AStoreTheUserMayNotReadCostsNothingAndReadsBackOnceAllowed) {
    // Root reads a file of mode 000 all the same: the game runs as an unprivileged user then.
    const std::string prefix = ::geteuid() == 0 ? std::string("setpriv --reuid=") + kUser +
                                                      " --regid=" + kGroup + " --clear-groups --"
                                                : std::string();
    Folder data("rinkmash-mode000");
    ASSERT_FALSE(data.path.empty());
    if (!prefix.empty()) {
        fs::permissions(data.path.parent_path() / data.path.filename(), fs::perms::all);
        const std::string chown = std::string("chown ") + kUser + " " + quoted(data.path.string());
        if (std::system(chown.c_str()) != 0 || !canRun(prefix, data.path)) {
            GTEST_SKIP() << "the user " << kUser << " can't run the driver here";
        }
    }
    makeProgress(data.path, prefix);
    const fs::path user = data.path / platform::Storage::fileNameFor("default");
    fs::permissions(user, fs::perms::none);
    const auto before = filesOf(data.path);

    DriverRun denied = driver(prefix, data.path, "wait 150; expect screen scr_menu; expect coins 5000");
    EXPECT_EQ(denied.code, 0) << denied.output;
    EXPECT_NE(denied.output.find("Permission denied"), std::string::npos) << denied.output;
    EXPECT_NE(denied.output.find("the next start reads it again"), std::string::npos) << denied.output;
    EXPECT_EQ(filesOf(data.path), before) << names(filesOf(data.path));
    EXPECT_EQ(fs::status(user).permissions() & fs::perms::all, fs::perms::none) << "left as it was";

    fs::permissions(user, fs::perms::owner_read | fs::perms::owner_write);
    DriverRun allowed = driver(prefix, data.path, kProgressKept);
    EXPECT_EQ(allowed.code, 0) << allowed.output;
}

// Every package file is read only when it is an ordinary file within its kind's cap: a language file
// that is a link to /dev/zero and a sound that is a named pipe are refused at once (the sound named in
// one line) and the game starts.
TEST(UnreadableFilesEndToEnd, ALinkToDevZeroAndAPipeInThePackageAreRefusedWithALineAndTheGameStarts) {
    Folder package("rinkmash-package");
    ASSERT_FALSE(package.path.empty());
    fs::copy(RINKMASH_BUILD_DATA, package.path, fs::copy_options::recursive);
    const fs::path language = package.path / "locale" / "cs-CZ" / "locale.txt";
    fs::remove(language);
    fs::create_symlink("/dev/zero", language);
    fs::path sound;
    for (const auto& e : fs::directory_iterator(package.path / "sounds")) {
        if (sound.empty() || e.path() < sound) {
            sound = e.path();
        }
    }
    ASSERT_FALSE(sound.empty());
    fs::remove(sound);
    ASSERT_EQ(::mkfifo(sound.c_str(), 0600), 0);

    Folder data("rinkmash-package-saves");
    // The language asked for is that file's: it is refused without a byte read, so the game goes on
    // in the next language, under a memory limit that reading /dev/zero would pass in seconds.
    const std::string memoryCap = kSanitized ? "" : "prlimit --as=" + std::to_string(4ull << 30) + " --";
    DriverRun run = driver("env RINKMASH_LANGUAGES=cs-CZ " + memoryCap, data.path,
                           "wait 150; expect screen scr_menu; expect coins 5000; expect language en-US",
                           "--package-dir " + quoted(package.path.string()));
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find(sound.string() + " is a named pipe, not an ordinary file"), std::string::npos)
        << run.output;
}

} // namespace
