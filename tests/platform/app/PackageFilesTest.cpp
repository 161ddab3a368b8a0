// Package files are read only when they are ordinary files within the cap of their kind: whatever
// else sits at the path is refused at once, with one line naming the file, and nothing is read.
#include "platform/app/PackageFiles.hpp"
#include "platform/file/BoundedFile.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using platform::BoundedFile;
using platform::PackageFiles;

// Gives each test its own fresh directory as the package root. The root is static state of
// PackageFiles, so TearDown clears it again before deleting the directory, and tests sharing a
// process do not see each other's files.
class PackageFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char name[] = "/tmp/rinkmash-package-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        root = name;
        PackageFiles::setRoot(root);
        fs::create_directories(root / "locale" / "en-US");
        fs::create_directories(root / "sounds");
    }
    void TearDown() override {
        PackageFiles::setRoot({});
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // The parent folder must already exist, since ofstream creates only the file; SetUp makes the
    // ones the cases use.
    void write(const std::string& relative, std::uintmax_t bytes) {
        std::ofstream(root / relative, std::ios::binary) << std::string(static_cast<std::size_t>(bytes), 'x');
    }
    fs::path root;
};

// Each case puts one kind of thing at the path, then asks both readFile and checkFile about it,
// which have to agree word for word.
TEST_F(PackageFilesTest, OnlyOrdinaryFilesWithinTheCapOfTheirKindAreRead) {
    const std::uintmax_t languageCap = PackageFiles::capFor("locale/en-US/locale.txt");
    EXPECT_EQ(languageCap, BoundedFile::LANGUAGE_FILE_CAP);
    // The upper-case extension still gets the picture cap.
    EXPECT_EQ(PackageFiles::capFor("textureAtlas/1.0x/atlas.PNG"), BoundedFile::PICTURE_CAP);
    EXPECT_EQ(PackageFiles::capFor("sounds/Goal.ogg"), BoundedFile::SOUND_CAP);
    struct Case {
        const char* name;
        const char* path;
        std::function<void()> make;
        // "" when it is read; else what the one line says.
        const char* refused;
    };
    // The lambdas capture languageCap, but the expected text spells out 256 KiB, so a changed cap
    // needs a changed message here too. At 256 KiB the accepted file has 262144 bytes and the
    // refused one 262145.
    const Case cases[] = {
        {"a language file at the cap", "locale/en-US/locale.txt",
         [&] { write("locale/en-US/locale.txt", languageCap); }, ""},
        {"a language file a byte over", "locale/en-US/locale.txt",
         [&] { write("locale/en-US/locale.txt", languageCap + 1); },
         "more than the 256 KiB a file of its kind may be"},
        {"a link to /dev/zero", "locale/en-US/locale.txt",
         [&] { fs::create_symlink("/dev/zero", root / "locale/en-US/locale.txt"); },
         "is a device, not an ordinary file"},
        {"a named pipe", "sounds/Goal.ogg",
         [&] { ASSERT_EQ(::mkfifo((root / "sounds/Goal.ogg").c_str(), 0600), 0); },
         "is a named pipe, not an ordinary file"},
        {"a folder", "sounds/Goal.ogg", [&] { fs::create_directory(root / "sounds/Goal.ogg"); },
         "is a folder, not an ordinary file"},
        {"nothing", "sounds/Goal.ogg", [] {}, "is missing"},
        {"a link to nothing", "sounds/Goal.ogg",
         [&] { fs::create_symlink(root / "gone", root / "sounds/Goal.ogg"); }, "is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // An accepted case leaves its file behind through the continue below, and mkfifo and
        // create_symlink fail on an existing name. remove_all deletes a link itself, not its
        // target.
        fs::remove_all(root / c.path, ignored);
        c.make();
        PackageFiles::ReadResult read = PackageFiles::readFile(c.path);
        const std::string checked = PackageFiles::checkFile(c.path);
        if (*c.refused == '\0') {
            EXPECT_TRUE(read.ok) << read.error;
            // Holds because the one accepted case writes exactly languageCap bytes; another
            // accepted size would need its own expectation.
            EXPECT_EQ(read.bytes.size(), languageCap);
            EXPECT_EQ(checked, "");
            continue;
        }
        EXPECT_FALSE(read.ok);
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_NE(read.error.find((root / c.path).string()), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.refused), std::string::npos) << read.error;
        EXPECT_EQ(checked, read.error);
        fs::remove_all(root / c.path, ignored);
    }
}

} // namespace
