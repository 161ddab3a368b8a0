/*
 * Carries the GL findings of one start to the next through a local shared object: applyTo reads
 * them into the options, and remember writes them from the app once it has looked.
 */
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
    // A missing entry or one of another type counts as not known.
    options.glKnownToDrawOnCpu = known.isString() && !known.asString().empty();
    const platform::Value gpu = store->data().get(GPU_GL_PROP);
    options.glKnownToDrawOnGpu = gpu.isBool() && gpu.asBool();
}

void RendererMemory::remember(const platform::App& app) {
    const std::string& rasteriser = app.cpuRasteriserFound();
    const auto store = platform::SharedObject::getLocal(STORE_ID);
    if (!rasteriser.empty()) {
        store->data().set(CPU_GL_PROP, rasteriser);
        // A GPU that was found before is gone (or its driver draws on the CPU now).
        store->data().remove(GPU_GL_PROP);
        store->flush();
    } else if (app.gpuFound()) {
        const platform::Value known = store->data().get(GPU_GL_PROP);
        // Written only when the flag is not yet true, so an unchanged finding costs no flush.
        if (!known.isBool() || !known.asBool()) {
            store->data().set(GPU_GL_PROP, true);
            store->flush();
        }
    }
}

} // namespace rinkmash
