#pragma once

#include "platform/signals/Signal.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

// Probes a list of package files one by one, one per turn of the main loop: path + name + extension
// for each name, reporting whether it can be read, then once that the list is done.
class SafeEnqueueAssets {
public:
    SafeEnqueueAssets(std::string path, std::vector<std::string> names, std::string fileExtension);
    ~SafeEnqueueAssets();
    SafeEnqueueAssets(const SafeEnqueueAssets&) = delete;
    SafeEnqueueAssets& operator=(const SafeEnqueueAssets&) = delete;

    void start();
    void dispose();

    platform::Signal<SafeEnqueueAssets*> onComplete_Sig;
    platform::Signal<const std::string&, bool> onFileChecked_Sig;

    const std::string& safeEnqueuePath() const { return _path; }
    const std::string& safeFileExtension() const { return _extension; }

private:
    void checkNext();

    std::string _path;
    std::vector<std::string> _names;
    std::string _extension;
    std::string safeEnqueueUrl;
    std::size_t safeEnqueueIndex = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace veske
