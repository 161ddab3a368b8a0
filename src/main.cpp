#include "driver/DemoScene.hpp"
#include "platform/app/App.hpp"

#include <cstdlib>
#include <iostream>

int main() {
    try {
        platform::AppOptions options;
        platform::App app(options);
        rinkmash::driver::DemoScene scene(app);
        app.run();
        return EXIT_SUCCESS;
    } catch (const std::exception& e) {
        std::cerr << "rinkmash: " << e.what() << "\n";
        return EXIT_FAILURE;
    }
}
