// rinkmash-driver: runs the game headless from a script of steps, for tests and screenshots.
#include "driver/DemoScene.hpp"
#include "driver/ScriptRunner.hpp"
#include "platform/app/App.hpp"
#include "platform/app/ErrorBoundary.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {
void printUsage() {
    std::cout << "usage: rinkmash-driver [--size WxH] [--script FILE|-] [STEP ...]\n"
                 "Runs headless and performs the steps in order; steps given as arguments run after the\n"
                 "script. Separate steps with newlines or ';'.\n";
}
} // namespace

int main(int argc, char** argv) {
    platform::AppOptions options;
    options.headless = true;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            printUsage();
            return 0;
        }
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0) {
                std::cerr << "rinkmash-driver: --size expects WxH\n";
                return 2;
            }
        } else if (a == "--script" && i + 1 < argc) {
            std::string file = argv[++i];
            std::stringstream ss;
            if (file == "-") {
                ss << std::cin.rdbuf();
            } else {
                std::ifstream in(file);
                if (!in) {
                    std::cerr << "rinkmash-driver: cannot read " << file << "\n";
                    return 2;
                }
                ss << in.rdbuf();
            }
            script += ss.str() + "\n";
        } else if (a == "--demo") {
            // The demo scene is what runs until the game is there; the flag is accepted for scripts.
        } else {
            script += a + "\n";
        }
    }
    try {
        platform::App app(options);
        rinkmash::driver::DemoScene demo(app);
        rinkmash::driver::ScriptRunner runner(app, std::cout, std::cerr);
        return runner.run(script);
    } catch (const std::exception& e) {
        std::cerr << "rinkmash-driver: " << e.what() << "\n";
        return 3;
    }
}
