#pragma once

#include "platform/state/RunState.hpp"
#include "veske/font/textField/RTextField.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace veske {

class NumberFieldManager;
class TextFieldManager;

// The one font manager of the run: registers the fonts, owns the factories of run-time text (the
// text-field manager and the number-field manager) and holds the scales and switches they read.
// The app's main class sets the scales (screen scale x 1.2) and then makes its subclass with
// AFontManager::create<T>(); a second manager is refused.
class AFontManager {
protected:
    // Only create() makes the key, so that no font manager skips its font registration.
    class Key {
        friend class AFontManager;
        Key() = default;
    };

public:
    static constexpr const char* AUDIMAT_BOLD_FONT = "audimat_bold";
    // The package file the engine's own font name stands for.
    static constexpr const char* AudimatBoldClass = "fonts/DejaVuSans-Bold.ttf";

    static constexpr const char* ALREADY_EXISTS =
        "Instance of AFontManager already exists. Use AFontManager.getInstance() to access it.";
    static constexpr const char* NOT_CREATED =
        "Instance of AFontManager not yet created. Instantiate custom FontManager first!";
    static constexpr const char* NOT_INITIALIZED =
        "AFontManager not initialized. Cannot use _getFont without initialization.";

    // Render scale of run-time text fields and factor of html font sizes.
    // (A tag gives the doubles their start value: not every compiler takes a double as a template
    // argument.)
    struct UnitScale {
        static double initial() { return 1.0; }
    };
    struct FontTextScale : UnitScale {};
    struct FontTextNumberScale : UnitScale {};
    static constexpr platform::RunValue<double, FontTextScale> _TEXT_SCALE{};
    // Render scale of the digit atlases.
    static constexpr platform::RunValue<double, FontTextNumberScale> _TEXT_NUMBER_SCALE{};
    static constexpr platform::RunValue<bool, struct FontSystemFontRequired> _SYSTEM_FONT_REQUIRED{};
    static constexpr platform::RunValue<bool, struct FontDisposeWhenOnGpu>
        _DISPOSE_BITMAPDATA_WHEN_LOADED_ON_GPU{};

    // IllegalOperationError ALREADY_EXISTS when a font manager exists.
    explicit AFontManager(Key);
    virtual ~AFontManager();
    AFontManager(const AFontManager&) = delete;
    AFontManager& operator=(const AFontManager&) = delete;

    // Makes the manager, then registers the fonts and initializes it.
    template <class T = AFontManager, class... A> static std::unique_ptr<T> create(A&&... args) {
        auto manager = std::make_unique<T>(Key{}, std::forward<A>(args)...);
        AFontManager* base = manager.get();
        base->registerFonts();
        base->initialize();
        return manager;
    }

    // UninitializedError NOT_CREATED while there is none.
    static AFontManager& getInstance();
    static bool hasInstance() { return _instance != nullptr; }
    // A new run-time field; UninitializedError NOT_INITIALIZED without a text-field manager.
    static RTextFieldPtr _getFont(const std::string& fontName, int size = 16, std::uint32_t color = 0xFFFFFF,
                                  FilterListPtr filters = nullptr);
    static NumberFieldManager* numberFieldManager();
    static TextFieldManager* textFieldManager();

    // Registers a font name with a package file unless the name is known already.
    static void registerPackageFont(const std::string& name, const std::string& packagePath);

protected:
    virtual void registerFonts();
    virtual void initialize();

private:
    static inline AFontManager* _instance = nullptr;
    std::shared_ptr<TextFieldManager> _textFieldManager;
    std::unique_ptr<NumberFieldManager> _numberFieldManager;
};

} // namespace veske
