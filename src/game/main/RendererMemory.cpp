#include "game/main/RendererMemory.hpp"

#include "platform/app/App.hpp"
#include "platform/storage/SharedObject.hpp"

namespace rinkmash {

void RendererMemory::applyTo(platform::AppOptions& options) {
    if (options.headless) {
        return;
    }
    const auto store = platform::SharedObject::getLocal(STORE_ID);
    const platform::Value known = store->data().get(CPU_GL_PROP);
    options.glKnownToDrawOnCpu = known.isString() && !known.asString().empty();
}

void RendererMemory::remember(const platform::App& app) {
    const std::string& rasteriser = app.cpuRasteriserFound();
    if (rasteriser.empty()) {
        return;
    }
    const auto store = platform::SharedObject::getLocal(STORE_ID);
    store->data().set(CPU_GL_PROP, rasteriser);
    store->flush();
}

} // namespace rinkmash
